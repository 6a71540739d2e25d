#include "platform/core/prefs_store.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/prefs_file.h"

namespace hh {

namespace {

namespace fs = std::filesystem;

using Value = PrefsStore::Value;
using Fault = PrefsFile::Fault;

// A file that failed for a reason other than a lock is tried again after this long.
constexpr double kRetrySeconds = 1.0;
// The quit report names this many keys and counts the rest.
constexpr size_t kNamedKeys = 12;

bool Same(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  // Bit patterns, so that -0.0f replaces 0.0f and a NaN left alone stays a no-op.
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

bool IsPresent(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

bool IsEmptyFile(const std::string& path) {
  std::error_code error;
  return fs::file_size(path, error) == 0 && !error;
}

// A hot journal left next to a refused file must go with it, or it would be replayed into the fresh one.
const char* const kSiblings[] = {"-wal", "-shm", "-journal"};

// Renames the file and its journal siblings to the first free "<path>.corrupt-<n>".
std::optional<std::string> MoveAside(const std::string& path, std::string* error) {
  std::string aside;
  for (int n = 1;; ++n) {
    aside = path + ".corrupt-" + std::to_string(n);
    bool used = IsPresent(aside);
    for (const char* sibling : kSiblings) used = used || IsPresent(aside + sibling);
    if (!used) break;
  }
  std::error_code code;
  fs::rename(path, aside, code);
  if (code) {
    *error = code.message();
    return std::nullopt;
  }
  for (const char* sibling : kSiblings)
    if (IsPresent(path + sibling)) fs::rename(path + sibling, aside + sibling, code);
  return aside;
}

std::string Quoted(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

}  // namespace

PrefsStore::PrefsStore(std::string path, Log& log, Origin origin)
    : path_(std::move(path)), log_(log), origin_(origin) {}

PrefsStore::~PrefsStore() {
  if (mode_ != Mode::Memory && HasPending() && !quitReported_) Flush();
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path, Log& log, Origin origin) {
  std::unique_ptr<PrefsStore> store(new PrefsStore(path, log, origin));
  if (!path.empty() && path != ":memory:") store->OpenFile();
  return store;
}

std::string PrefsStore::DefaultPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative data folder.
  if (data && *data == '/') return (fs::path(data) / "heavyhaul" / "prefs.sqlite3").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / "heavyhaul" / "prefs.sqlite3").string();
  return {};
}

// ---------------------------------------------------------------- opening

void PrefsStore::OpenFile() {
  mode_ = Mode::Detached;
  if (!CheckPath()) return;
  // A file the player named is looked at before anything is made beside it.
  if (origin_ == Origin::Chosen && IsPresent(path_) && !IsEmptyFile(path_) &&
      !PrefsFile::MarkedAsOurs(path_)) {
    std::unique_ptr<PrefsFile> view;
    PrefsFile::Status status = PrefsFile::OpenReadOnly(path_, &view);
    if (status.fault == Fault::Corrupt)
      return Refuse("Saved state " + path_ + " is not a saved state of this game (" + status.reason() +
                    "); it was left as it is");
  }
  std::string lockError;
  switch (lock_.Acquire(path_, &lockError)) {
    case InstanceLock::Result::InUse:
      return Refuse("Saved state " + path_ + " is in use by another running copy of the game");
    case InstanceLock::Result::Unavailable:
      // Nothing can be written here; read what there is and try again later.
      if (!IsPresent(path_)) {
        if (origin_ == Origin::Chosen)
          return Refuse("Saved state " + path_ + " cannot be created (" + lockError + ")");
        lastReason_ = lockError;
        Trouble("Cannot create saved state " + path_ + " (" + lockError +
                    "); changes are kept in memory and written out when it can be made",
                false);
        return;
      }
      return LoadSnapshot(lockError);
    case InstanceLock::Result::Held:
      break;
  }
  if (Attach(PrefsFile::kBusyTimeoutMs, true)) return;
}

// A path that is not a plain file, or whose folder cannot be made.
bool PrefsStore::CheckPath() {
  // A folder on the way that cannot be searched (or a link loop) tells nothing about the file itself.
  std::error_code unreachable;
  if (fs::symlink_status(path_, unreachable).type() == fs::file_type::none)
    return NotUsable("Saved state " + path_ + " cannot be reached (" + unreachable.message() + ")");
  std::error_code error;
  if (IsPresent(path_) && !fs::is_regular_file(path_, error))
    return NotUsable("Saved state " + path_ + " is not a file");
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, error);
  if (!error) return true;
  if (origin_ == Origin::Chosen) {
    Refuse("Saved state " + path_ + " cannot be created (" + error.message() + ")");
    return false;
  }
  lastReason_ = error.message();
  Trouble("Cannot create the folder of saved state " + path_ + " (" + error.message() +
              "); changes are kept in memory and written out when it can be made",
          false);
  return false;
}

// A path the player named is refused; the game's own is played on in memory only.
bool PrefsStore::NotUsable(std::string why) {
  if (origin_ == Origin::Chosen) {
    Refuse(std::move(why));
  } else {
    log_.Error(why + "; changes are kept in memory only");
    mode_ = Mode::Sealed;
  }
  return false;
}

void PrefsStore::Refuse(std::string why) {
  refusal_ = std::move(why);
  mode_ = Mode::Sealed;
  mirror_.clear();
  lock_.Release();
}

// Later attempts: the lock first, then the folder the file goes in.
bool PrefsStore::TakeLock() {
  std::string error;
  switch (lock_.Acquire(path_, &error)) {
    case InstanceLock::Result::Held:
      break;
    case InstanceLock::Result::InUse:
      lastReason_ = "another running copy of the game holds it";
      return false;
    case InstanceLock::Result::Unavailable:
      lastReason_ = error;
      return false;
  }
  const fs::path parent = fs::path(path_).parent_path();
  std::error_code ignored;
  if (!parent.empty()) fs::create_directories(parent, ignored);
  return true;
}

// Opens the file for writing and takes its rows. On the first load the rows make the mirror; later
// (after the file could not be written) the file's rows come back under the changes made meanwhile.
bool PrefsStore::Attach(int busyTimeoutMs, bool firstLoad) {
  std::unique_ptr<PrefsFile> file;
  std::string warning;
  PrefsFile::Status status = PrefsFile::OpenWritable(path_, busyTimeoutMs, &file, &warning);
  if (!warning.empty() && firstLoad) log_.Warning("Saved state " + path_ + ": " + warning);
  Mirror rows;
  if (!status)
    status = file->ReadRows([&](std::string_view key, PrefsFile::RowValue value) {
      if (Value* good = std::get_if<Value>(&value))
        rows.insert_or_assign(std::string(key), std::move(*good));
      else if (firstLoad)
        log_.Warning("Skipping saved value " + Quoted(key) + " in " + path_ + ": " +
                     std::get<std::string>(value));
    });
  if (status) {
    if (!firstLoad) {
      lastReason_ = status.reason();
      return false;
    }
    if (status.fault == Fault::Corrupt) {
      HandleCorrupt(status.reason());
    } else if (!IsPresent(path_)) {
      if (origin_ == Origin::Chosen) {
        Refuse("Saved state " + path_ + " cannot be created (" + status.reason() + ")");
      } else {
        lastReason_ = status.reason();
        Trouble("Cannot create saved state " + path_ + " (" + status.reason() +
                    "); changes are kept in memory and written out when it can be made",
                status.fault == Fault::Busy);
      }
    } else {
      LoadSnapshot(status.reason());
    }
    return false;
  }
  if (!firstLoad && !allUnsaved_) {
    for (const std::string& key : unsaved_) {
      auto mine = mirror_.find(key);
      if (mine == mirror_.end())
        rows.erase(key);
      else
        rows.insert_or_assign(key, mine->second);
    }
  }
  if (firstLoad || !allUnsaved_) mirror_ = std::move(rows);
  file_ = std::move(file);
  mode_ = Mode::Attached;
  return true;
}

void PrefsStore::HandleCorrupt(const std::string& reason) {
  if (origin_ == Origin::Chosen && !PrefsFile::MarkedAsOurs(path_))
    return Refuse("Saved state " + path_ + " is not a saved state of this game (" + reason +
                  "); it was left as it is");
  if (movedAside_) {
    log_.Error("Saved state " + path_ + " is unusable again (" + reason +
               "); changes are kept in memory only");
    mode_ = Mode::Sealed;
    return;
  }
  movedAside_ = true;
  std::string moveError;
  std::optional<std::string> aside = MoveAside(path_, &moveError);
  if (!aside) {
    log_.Error("Saved state " + path_ + " is unusable (" + reason + ") and cannot be moved aside (" +
               moveError + "); changes are kept in memory only");
    mode_ = Mode::Sealed;
    return;
  }
  log_.Error("Saved state " + path_ + " is unusable (" + reason + "); moved it to " + *aside +
             " and started a fresh store");
  mirror_.clear();
  // Without the lock the fresh file waits for a later attempt, like any file that cannot be written.
  if (lock_.held()) Attach(PrefsFile::kBusyTimeoutMs, true);
}

// The file cannot be written: read what it holds and keep changes in memory until it can be.
void PrefsStore::LoadSnapshot(const std::string& why) {
  std::unique_ptr<PrefsFile> view;
  PrefsFile::Status status = PrefsFile::OpenReadOnly(path_, &view);
  if (!status)
    status = view->ReadRows([&](std::string_view key, PrefsFile::RowValue value) {
      if (Value* good = std::get_if<Value>(&value))
        mirror_.insert_or_assign(std::string(key), std::move(*good));
      else
        log_.Warning("Skipping saved value " + Quoted(key) + " in " + path_ + ": " +
                     std::get<std::string>(value));
    });
  lastReason_ = why;
  if (!status) {
    Trouble("Cannot write saved state " + path_ + " (" + why +
                "); its values were read, changes are kept in memory and written out when it can be written",
            false);
    return;
  }
  mirror_.clear();
  if (status.fault == Fault::Corrupt) return HandleCorrupt(status.reason());
  if (IsEmptyFile(path_)) {
    Trouble("Cannot write saved state " + path_ + " (" + why +
                "); changes are kept in memory and written out when it can be written",
            false);
    return;
  }
  // Writing over a save never seen could replace the player's money with this session's: leave it be.
  log_.Error("Cannot read saved state " + path_ + " (" + why + "; " + status.reason() +
             "); it is left as it is and this session's changes are kept in memory only");
  troubled_ = true;
  mode_ = Mode::Sealed;
}

// ---------------------------------------------------------------- reading

const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
  auto it = mirror_.find(key);
  return it == mirror_.end() ? nullptr : &it->second;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t fallback) const {
  const Value* value = Find(key);
  const int32_t* number = value ? std::get_if<int32_t>(value) : nullptr;
  return number ? *number : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
  const Value* value = Find(key);
  const float* number = value ? std::get_if<float>(value) : nullptr;
  return number ? *number : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(fallback);
}

bool PrefsStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

std::vector<PrefsStore::Entry> PrefsStore::All() const {
  std::vector<Entry> entries;
  entries.reserve(mirror_.size());
  for (const auto& [key, value] : mirror_) entries.push_back({key, value});
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return entries;
}

std::vector<std::string> PrefsStore::UnsavedKeys() const {
  std::vector<std::string> keys(unsaved_.begin(), unsaved_.end());
  if (allUnsaved_)
    for (const auto& entry : mirror_) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

// ---------------------------------------------------------------- writing

void PrefsStore::SetInt(std::string_view key, int32_t value) {
  Write(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
  Write(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
  // Checked here too so that re-setting the same text costs no copy.
  const Value* old = Find(key);
  const std::string* text = old ? std::get_if<std::string>(old) : nullptr;
  if (text && *text == value) return;
  Write(key, std::string(value));
}

void PrefsStore::Write(std::string_view key, Value value) {
  auto it = mirror_.find(key);
  if (it != mirror_.end() && Same(it->second, value)) return;
  if (it == mirror_.end())
    it = mirror_.emplace(std::string(key), std::move(value)).first;
  else
    it->second = std::move(value);
  Record(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = mirror_.find(key);
  if (it != mirror_.end()) mirror_.erase(it);
  // Runs even for a key the mirror lacks: the file may hold a row that was skipped as unreadable.
  Record(key);
}

void PrefsStore::DeleteAll() {
  mirror_.clear();
  if (mode_ == Mode::Memory) return;
  unsaved_.clear();
  if (mode_ == Mode::Attached && !HasPending()) {
    PrefsFile::Status status = file_->DeleteAll();
    if (!status) {
      ++writes_;
      return;
    }
    lastReason_ = status.reason();
    Trouble("Cannot delete every key in saved state " + path_ + " (" + lastReason_ +
                "); changes are kept in memory and written out when possible",
            status.fault == Fault::Busy);
  }
  allUnsaved_ = true;
}

// The change is in the mirror; now the file. While earlier changes wait, this one waits with them.
void PrefsStore::Record(std::string_view key) {
  if (mode_ == Mode::Memory) return;
  if (mode_ == Mode::Attached && !HasPending()) {
    const Value* value = Find(key);
    PrefsFile::Status status = value ? file_->Upsert(key, *value) : file_->Delete(key);
    if (!status) {
      ++writes_;
      return;
    }
    lastReason_ = status.reason();
    Trouble("Cannot " + std::string(value ? "save " : "delete ") + Quoted(key) + " in saved state " + path_ +
                " (" + lastReason_ + "); changes are kept in memory and written out when possible",
            status.fault == Fault::Busy);
  }
  if (unsaved_.find(key) == unsaved_.end()) unsaved_.emplace(key);
}

// Reports the start of a spell of trouble once and sets when to try again: a lock may be gone by the
// next frame, a full disk or a read-only place is looked at again a second later.
void PrefsStore::Trouble(const std::string& message, bool busy) {
  if (!troubled_) log_.Error(message);
  troubled_ = true;
  nextTry_ = busy ? now_ : now_ + kRetrySeconds;
}

void PrefsStore::Recovered() {
  if (troubled_)
    log_.Info("Saved state " + path_ + " can be written again; the changes kept in memory are saved");
  troubled_ = false;
}

// Writes every waiting change in one transaction, all or nothing.
bool PrefsStore::FlushPending(int busyTimeoutMs) {
  file_->SetBusyTimeout(busyTimeoutMs);
  PrefsFile::Status status = file_->Begin();
  uint64_t count = 0;
  if (!status && allUnsaved_) {
    status = file_->DeleteAll();
    ++count;
    for (auto it = mirror_.begin(); !status && it != mirror_.end(); ++it, ++count)
      status = file_->Upsert(it->first, it->second);
  } else if (!status) {
    for (auto it = unsaved_.begin(); !status && it != unsaved_.end(); ++it, ++count) {
      const Value* value = Find(*it);
      status = value ? file_->Upsert(*it, *value) : file_->Delete(*it);
    }
  }
  if (!status) status = file_->Commit();
  file_->SetBusyTimeout(PrefsFile::kBusyTimeoutMs);
  if (status) {
    file_->Rollback();
    // Runs every frame while a lock holds: the reason is kept and the message made only when they change.
    if (lastReason_ != status.text()) lastReason_ = status.text();
    if (troubled_)
      nextTry_ = status.fault == Fault::Busy ? now_ : now_ + kRetrySeconds;
    else
      Trouble("Cannot write saved state " + path_ + " (" + lastReason_ +
                  "); changes are kept in memory and written out when possible",
              status.fault == Fault::Busy);
    return false;
  }
  writes_ += count;
  unsaved_.clear();
  allUnsaved_ = false;
  Recovered();
  return true;
}

void PrefsStore::Retry(double now) {
  now_ = now;
  if (!HasPending() || now < nextTry_) return;
  if (mode_ == Mode::Detached) {
    if (TakeLock() && Attach(0, false)) {
      FlushPending(0);
      return;
    }
    nextTry_ = now + kRetrySeconds;
    return;
  }
  if (mode_ == Mode::Attached) FlushPending(0);
}

bool PrefsStore::Flush(int waitMs) {
  if (mode_ == Mode::Memory) return true;
  if (HasPending() && mode_ == Mode::Detached && TakeLock()) Attach(waitMs, false);
  if (HasPending() && mode_ == Mode::Attached) FlushPending(waitMs);
  if (!HasPending()) return true;
  if (!quitReported_)
    log_.Error("Saved state " + path_ + ": could not save " + UnsavedNames() + " before quitting (" +
               (lastReason_.empty() ? std::string("the file cannot be written") : lastReason_) + ")");
  quitReported_ = true;
  return false;
}

std::string PrefsStore::UnsavedNames() const {
  std::vector<std::string> keys = UnsavedKeys();
  std::string names = allUnsaved_ ? "the erase of every key" : "";
  size_t named = 0;
  for (const std::string& key : keys) {
    if (named == kNamedKeys) break;
    names += (names.empty() ? "" : ", ") + Quoted(key);
    ++named;
  }
  if (keys.size() > named) names += " and " + std::to_string(keys.size() - named) + " more";
  return names;
}

}  // namespace hh
