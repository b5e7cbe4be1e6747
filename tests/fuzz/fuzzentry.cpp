#include "readerchecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// One reader's check as a libFuzzer target: a failed check stops the run with its reason.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString why = checkReader(ReaderCheck::QX_FUZZ_CHECK,
                                    QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!why.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        std::abort();
    }
    return 0;
}
