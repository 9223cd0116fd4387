/*
 * Wraps an SQLite connection and its prepared statements. Any failing call throws SqliteFailure,
 * which holds the extended code and SQLite's message. A Statement holds a reference to its
 * Database and reports its failures through that connection's Fail, so the Database must outlive
 * its statements. The bind calls return the statement so they can be chained. Reset makes a
 * statement ready to run again.
 */
#include "review/sqlite_db.h"

Database::~Database() { Close(); }

void Database::Open(const std::string& path, int flags) {
  // Closing first releases any connection already open, so Open can be called again on the same
  // object.
  Close();
  int code = sqlite3_open_v2(path.c_str(), &handle, flags | SQLITE_OPEN_EXRESCODE, nullptr);
  if (code != SQLITE_OK) {
    // On failure SQLite may still hand back a handle; the message is copied before Close frees it.
    SqliteFailure failure{code, handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code)};
    Close();
    throw failure;
  }
  sqlite3_extended_result_codes(handle, 1);
}

void Database::Close() {
  if (handle) sqlite3_close_v2(handle);
  handle = nullptr;
}

void Database::Execute(const char* sql) {
  int code = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) Fail(code);
}

// The message is the connection's latest one, so this must follow the failing call directly.
void Database::Fail(int code) const {
  throw SqliteFailure{code, sqlite3_errmsg(handle)};
}

Statement::Statement(Database& database_, const char* sql) : database(database_) {
  // A length of -1 makes SQLite read sql up to its terminating null.
  int code = sqlite3_prepare_v3(database.Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr);
  if (code != SQLITE_OK) database.Fail(code);
}

Statement::~Statement() { sqlite3_finalize(handle); }

Statement& Statement::Bind(int index, int64_t value) {
  int code = sqlite3_bind_int64(handle, index, value);
  if (code != SQLITE_OK) database.Fail(code);
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  int code = sqlite3_bind_double(handle, index, value);
  if (code != SQLITE_OK) database.Fail(code);
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call.
  int code = sqlite3_bind_text(handle, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  if (code != SQLITE_OK) database.Fail(code);
  return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
  int code = sqlite3_bind_blob(handle, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  if (code != SQLITE_OK) database.Fail(code);
  return *this;
}

Statement& Statement::BindNull(int index) {
  int code = sqlite3_bind_null(handle, index);
  if (code != SQLITE_OK) database.Fail(code);
  return *this;
}

bool Statement::Step() {
  int code = sqlite3_step(handle);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  // The message is taken before the reset, and the reset leaves the statement ready to run again.
  SqliteFailure failure{code, sqlite3_errmsg(database.Handle())};
  sqlite3_reset(handle);
  throw failure;
}

void Statement::Reset() {
  sqlite3_reset(handle);
  // Clearing sets every parameter back to NULL.
  sqlite3_clear_bindings(handle);
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(handle, column) == SQLITE_NULL; }
int Statement::Type(int column) const { return sqlite3_column_type(handle, column); }
int64_t Statement::Int(int column) const { return sqlite3_column_int64(handle, column); }
double Statement::Real(int column) const { return sqlite3_column_double(handle, column); }

std::string Statement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(handle, column);
  // A NULL column comes back as an empty string, the same as empty text; IsNull tells the two
  // apart.
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(handle, column)))
              : std::string();
}

std::string Statement::Blob(int column) const {
  const void* bytes = sqlite3_column_blob(handle, column);
  return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(handle, column)))
               : std::string();
}
