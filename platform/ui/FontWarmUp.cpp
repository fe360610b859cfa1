#include "platform/ui/FontWarmUp.h"

#ifdef PW_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace tansy {

CFontWarmUp::CFontWarmUp()
{
#ifdef PW_HAVE_FONTCONFIG
    // The library keeps one default configuration for the process and
    // makes it safely from any thread; the toolkit's later call finds it.
    m_loader = std::thread([] { FcInit(); });
#endif
}

CFontWarmUp::~CFontWarmUp()
{
    Wait();
}

void CFontWarmUp::Wait()
{
    if (m_loader.joinable()) {
        m_loader.join();
    }
}

}  // namespace tansy
