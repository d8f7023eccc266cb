# Files, paths and directories of the host (library payroll_platform_files).
