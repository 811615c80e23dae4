#pragma once
#include <QString>

// Number format patterns such as "$#,####0.##;($#,##0)":
//  - up to three sections separated by ";": positive and zero, negative
//    (shown without its minus sign), zero;
//  - "0" a digit always shown, "#" a digit shown only when significant;
//  - "," between digit places asks for grouping of thousands;
//  - "." the decimal point, always written, also when no decimal follows;
//  - any other character ("$", "(", ")", "-", ":") is written as it stands;
//  - a negative section that is the positive one with ":" in place of the
//    decimal point ("$#,##.00;$#,##:##") is read as no negative section: a
//    negative value prints as "-" and the positive section's text;
//    "\x" and "..." write their contents.
// The value is rounded (half away from zero) to the last decimal place shown.
namespace fmt {

QString format(double value, const QString& pattern);

// A stored or typed text: a number is formatted, anything else (an empty
// text included) is returned unchanged.
QString formatText(const QString& text, const QString& pattern);

}  // namespace fmt
