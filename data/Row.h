// One result row of a query: column name to text value (NULL as ""), and a
// query result as the rows in the order the database returned them.
#pragma once

#include <map>
#include <string>
#include <vector>

using Row = std::map<std::string, std::string>;
using Rows = std::vector<Row>;
