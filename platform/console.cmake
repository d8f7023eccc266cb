# Console backends (library payroll_platform_console).
