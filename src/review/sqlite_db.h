#pragma once
// A thin owner of an SQLite connection and its statements: each closes
// itself, and every failing call throws SqliteFailure with SQLite's code.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

struct SqliteFailure {
  int code = 0;  // SQLite's extended result code
  std::string message;
};

class Database {
 public:
  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();
  // Opens the file with these sqlite3_open_v2 flags; throws SqliteFailure.
  void Open(const std::string& path, int flags);
  void Close();
  bool IsOpen() const { return handle != nullptr; }
  // Runs statements that return no rows.
  void Execute(const char* sql);
  // Throws the connection's last failure as SqliteFailure.
  [[noreturn]] void Fail(int code) const;
  sqlite3* Handle() const { return handle; }

 private:
  sqlite3* handle = nullptr;
};

class Statement {
 public:
  Statement(Database& database, const char* sql);
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();
  // Binds parameter index (from 1).
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view text);
  Statement& BindBlob(int index, std::string_view bytes);
  Statement& BindNull(int index);
  // Steps once: true when a row is there to read.
  bool Step();
  // Ready to run again, bindings cleared.
  void Reset();
  bool IsNull(int column) const;
  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
  int Type(int column) const;
  int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  std::string Blob(int column) const;

 private:
  Database& database;
  sqlite3_stmt* handle = nullptr;
};
