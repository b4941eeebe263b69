// Writes a whole file so that a reader, or a crash at any moment, finds the
// old file or the new one and never half of either: the bytes go to a
// temporary file beside it, are synced to disk, and that file is renamed over
// the old one; then the folder is synced so the rename itself lasts. The save,
// the settings, the statistics and the recordings all write this way.
#pragma once

#include <string>
#include <string_view>

namespace swish {

struct AtomicWrite {
  // Where it failed, if it did. A failure leaves the old file as it was and no
  // temporary file behind.
  enum class Failed { Nothing, Opening, Writing, Replacing } failed = Failed::Nothing;
  std::string reason;  // the system's words for the failure
  // The folder could not be synced: the new file is in place, but a power cut
  // may still lose the rename.
  bool folderUnsynced = false;

  explicit operator bool() const { return failed == Failed::Nothing; }
};

AtomicWrite WriteFileAtomically(const std::string& path, std::string_view contents);

// Whether a write of `path` could go ahead now: its folder exists and takes new
// files, and the path is not a folder. A write may still fail later (a full
// disk); this tells early what is sure to fail.
bool CanWriteFileAtomically(const std::string& path);

}  // namespace swish
