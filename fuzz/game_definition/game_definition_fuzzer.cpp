// libFuzzer target for the game definition's reader. The first input byte chooses whether the
// rest is read as it stands (any size: only 904 bytes may be accepted) or cut or padded to the
// record's 904 bytes. An accepted record must give a credit value above 0 and below 1,000,000
// and texts within their capacities; a refused one must leave the definition as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/definition_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  if (data[0] & 1) bytes.resize(kGameDefinitionSize, 0);
  TGameDefinition definition;
  definition.GameName = "before";
  definition.GameId = -7;
  if (!ParseGameDefinition(bytes, definition)) {
    if (definition.GameName != "before" || definition.GameId != -7) std::abort();
    return 0;
  }
  if (bytes.size() != kGameDefinitionSize) std::abort();
  if (definition.CreditValue.scaled <= 0 || definition.CreditValue.scaled >= std::int64_t{1000000} * 10000) std::abort();
  if (definition.Text1.size() > 100 || definition.Text2.size() > 190 || definition.GameName.size() > 100) std::abort();
  return 0;
}
