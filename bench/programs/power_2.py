# The twin of power_2.vor: 2^5000000 (1.5 million digits).
import sys
x = (2 ** 5000000) % 1000003
sys.exit(x & 0xFF)  # the low byte, as the shell sees vor's status
