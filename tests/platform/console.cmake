# Tests of the console backends.
