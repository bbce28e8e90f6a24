// The replay file (--replay FILE, the data folder's replays/): whatever the reader takes, the writer
// writes back as a text that the reader takes again and that writes back the same.
#include "battle/battle_record.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto record = ReadRecord(fuzz::Text(data, size), error);
  if (!record) {
    fuzz::Check(!error.empty(), "a refused replay says why");
    return 0;
  }
  const std::string written = WriteRecord(*record);
  const auto again = ReadRecord(written, error);
  if (!again) fuzz::Broken("the reader refuses what the writer wrote", written, error);
  fuzz::Check(WriteRecord(*again) == written, "a replay read back writes the same", written,
              WriteRecord(*again));
  return 0;
}
