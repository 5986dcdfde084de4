# The twin of print_3.vor: the decimal digits of 3^1000000, written out once and counted.
#
# lisp gives a number's source text, its digits, as the text [digits]; puts writes that text
# with its brackets and a newline; rank of a text counts the bytes between its brackets.
import sys
sys.set_int_max_str_digits(0)
aa = 3 ** 1000000
print(f"[{aa % 10}]")
sys.exit(len(str(aa)) % 256)
