# Clock, printer port and the executable's own file (library payroll_platform_host).
