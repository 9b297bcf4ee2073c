/*
 * Wraps one iconv descriptor. reset clears its shift state, and convert feeds input through a
 * fixed stack buffer, appending each filled piece to out.
 */
#include "core/text/IconvConverter.h"

#include <cerrno>

namespace pellumo::core {

IconvConverter::~IconvConverter() {
    if (valid())
        iconv_close(m_cd);
}

void IconvConverter::reset() {
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
}

int IconvConverter::convert(std::string_view& in, std::string& out) {
    char buffer[1024];
    while (!in.empty()) {
        char* inPtr = const_cast<char*>(in.data());
        size_t inLeft = in.size();
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
        const int err = rc == static_cast<size_t>(-1) ? errno : 0;
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        in.remove_prefix(in.size() - inLeft);
        // E2BIG only means the buffer filled. Any other error stops the loop with in left at the
        // byte that failed.
        if (err != 0 && err != E2BIG)
            return err;
    }
    return 0;
}

} // namespace pellumo::core
