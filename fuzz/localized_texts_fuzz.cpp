// The localized texts file as damage may leave it: reading it never crashes, whatever the
// bytes or however deep the elements nest.
#include <cstdint>
#include <string>

#include "localization/localized_texts.h"
#include "toy/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    toy::log::setQuiet(true);
    Model::readLocalizedTexts(std::string(reinterpret_cast<const char*>(data), size), "fuzzed.xml");
    toy::log::clearHistory();
    return 0;
}
