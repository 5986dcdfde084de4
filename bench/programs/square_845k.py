# The twin of square_845k.vor: the square of 7^1000000 (845k digits).
import sys
aa = 7 ** 1000000
x = (aa * aa) % 1000003
sys.exit(x & 0xFF)  # the low byte, as the shell sees vor's status
