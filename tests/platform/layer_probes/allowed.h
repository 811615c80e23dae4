// Allowed: what storage may include.
#include <QString>
#include <QtCore/QDate>
#include <QtSql/QSqlQuery>
#include "database.h"
#include "../values/dates.h"
#include "numbers.h"
#include <sqlite3.h>
