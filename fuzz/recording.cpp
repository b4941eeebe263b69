// Recordings: any bytes are refused with a message or read to a recording
// that writes back to the same bytes. The bytes are tried as they come and
// with a good sum line added, so that the reader past the sum is reached.
#include "app/Recording.h"

#include <string>

#include "FuzzSupport.h"

namespace {

void CheckOne(const std::string& bytes) {
  using namespace swish;
  const RecordingRead read = ReadRecording(bytes);
  if (!read.ok()) {
    fuzz::Check(read.events.empty(), "a refused recording gives no events");
    return;
  }
  fuzz::Check(read.events.size() == read.recording.events.size(), "one event per line");
  for (const RecordedEvent& e : read.recording.events)
    fuzz::Check(e.frame < read.recording.frames.size(), "an event belongs to a frame");
  for (float dt : read.recording.frames) fuzz::Check(dt > 0 && dt < 1, "frame times are sane");
  fuzz::Check(read.recording.Text() == bytes, "a recording writes back as it was read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(swish::fuzz::Bytes(data, size));
  CheckOne(bytes);
  CheckOne(bytes + "sum " + swish::Sha256Hex(bytes, 16) + "\n");
  return 0;
}
