# The twin of cork_bit.vor: setting bit 10000000 of the number 1.
#
# cork sets a bit of the number's bit vector, in which bit 0 marks an integer, bit 1 is the
# sign (1 for zero and above) and the magnitude starts at bit 2; 1 is thus 0b111. Bit
# 10000000 of that vector is bit 9999998 of the magnitude: the answer is 1 + 2^9999998.
import sys
vector = 0b111 | (1 << 10000000)
x = (vector >> 2) % 1000003
sys.exit(x & 0xFF)  # the low byte, as the shell sees vor's status
