# The twin of fact.vor: 5000! by the same accumulator loop.
import sys
n, a = 5000, 1
while not n < 2:
    n, a = n - 1, a * n
sys.exit((a % 1000003) & 0xFF)  # the low byte, as the shell sees vor's status
