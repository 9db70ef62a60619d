#include "engine/services/SqliteVerdict.h"

#include <sqlite3.h>

#include <cstring>

namespace lark::sqlite_verdict {

int of(sqlite3* db, const char* pragma)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            code = verdict && std::strcmp(verdict, "ok") == 0 ? SQLITE_OK : SQLITE_CORRUPT;
        }
    }
    // Reached on every path; finalizing the null statement of a failed prepare is a harmless
    // no-op.
    sqlite3_finalize(statement);
    return code;
}

}  // namespace lark::sqlite_verdict
