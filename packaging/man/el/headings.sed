# The headings and the date that help2man writes in English, in Greek.
s/^\.SH NAME$/.SH ΟΝΟΜΑ/
s/^\.SH SYNOPSIS$/.SH ΣΥΝΟΨΗ/
s/^\.SH DESCRIPTION$/.SH ΠΕΡΙΓΡΑΦΗ/
s/^\.SH OPTIONS$/.SH ΕΠΙΛΟΓΕΣ/
s/^\.SH ENVIRONMENT$/.SH ΠΕΡΙΒΑΛΛΟΝ/
s/^\.SH FILES$/.SH ΑΡΧΕΙΑ/
s/^\.SH EXAMPLES$/.SH ΠΑΡΑΔΕΙΓΜΑΤΑ/
s/^\.SH "SEE ALSO"$/.SH "ΔΕΙΤΕ ΕΠΙΣΗΣ"/
s/^\.SS "Options:"$/.SS "Επιλογές:"/
s/^\.SS "Positionals:"$/.SS "Ορίσματα:"/
s/^\.SS "Subcommands:"$/.SS "Υποεντολές:"/
s/^Print this help message and exit$/βοήθεια \/ print this help message and exit/
/^\.TH /{
s/"User Commands"$/"Εντολές χρήστη"/
s/"January /"Ιανουάριος /
s/"February /"Φεβρουάριος /
s/"March /"Μάρτιος /
s/"April /"Απρίλιος /
s/"May /"Μάιος /
s/"June /"Ιούνιος /
s/"July /"Ιούλιος /
s/"August /"Αύγουστος /
s/"September /"Σεπτέμβριος /
s/"October /"Οκτώβριος /
s/"November /"Νοέμβριος /
s/"December /"Δεκέμβριος /
}
