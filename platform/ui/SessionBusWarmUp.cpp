#include "platform/ui/SessionBusWarmUp.h"

#include <QDBusConnection>

namespace tansy {

CSessionBusWarmUp::CSessionBusWarmUp()
    // The toolkit keeps the session connection for the whole process and
    // makes it once, whichever thread asks first; a later ask waits for it.
    : m_connector([] { QDBusConnection::sessionBus(); })
{
}

CSessionBusWarmUp::~CSessionBusWarmUp()
{
    if (m_connector.joinable()) {
        m_connector.join();
    }
}

}  // namespace tansy
