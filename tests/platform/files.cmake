# Tests of the host file services.
