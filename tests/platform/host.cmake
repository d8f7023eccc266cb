# Tests of the clock, the printer port and the executable time.
