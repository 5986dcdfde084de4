# The twin of square_85k.vor: the square of 7^100000 (85k digits).
import sys
aa = 7 ** 100000
x = (aa * aa) % 1000003
sys.exit(x & 0xFF)  # the low byte, as the shell sees vor's status
