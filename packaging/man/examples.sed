# help2man fills the lines of the help's examples into one paragraph: break it before each
# command, so that every example keeps a line of its own.
/examples:$/,/^\.PP/s/^payroll\\-/.br\npayroll\\-/
/examples:$/i .br
