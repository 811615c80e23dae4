#pragma once
#include <QString>

// The printed lists of the client and supplier files.
namespace partners {

struct Book;

// The list of every partner of the book, in table order: the company block,
// the title with today's date, and a block of name, identity, telephone, fax
// and address for each row, values printed whole as stored. Empty when the
// table has no row.
QString listText(const QString& dataDir, const Book& b);

}  // namespace partners
