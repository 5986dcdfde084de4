// Shortening of names and expressions for report fields, and display escapes.
//
// Report details hold at most 72 bytes. A shortened expression is cut and then closed,
// never left open, so that it keeps its brackets balanced and travels intact in a
// report's text form. A closing bracket that finds no open bracket is copied as a plain
// byte: the texts given here are expected to balance, and a stray one must not upset
// the walk.
#pragma once

#include <string>

// Takes a text and answers it cut to at most 72 bytes, each bracket it keeps open closed
// at the end; "(", "{" and "[" are tracked, and inside "[...]" only square brackets count.
std::string abbreviate_expression(std::string text);
// Takes a text and answers the same cut as abbreviate_expression, tracking only "(" and
// "["; braces are copied like letters.
std::string abbreviate_expression_no_braces(std::string text);
// Takes a text and answers abbreviate_expression of it.
std::string abbreviate_expression_copy(std::string text);
// Takes a program text and answers abbreviate_expression of its normalised spacing.
std::string abbreviate_source(std::string text);
// Takes a name and answers it cut to 69 bytes and "..." when longer than 72 bytes; a name
// of exactly five bytes gets a blank and a double quote after it; any other is unchanged.
std::string abbreviate_name(std::string text);
// Takes a text and answers it with every byte outside 32 to 126, and every "[" and "]",
// written as "[" + two upper-case hexadecimal digits + "]".
std::string escape_for_display(std::string text);
