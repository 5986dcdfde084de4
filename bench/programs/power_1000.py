# The twin of power_1000.vor: a power of 1000 digits.
import sys
x = (7 ** 1183) % 1000003
sys.exit(x & 0xFF)  # the low byte, as the shell sees vor's status
