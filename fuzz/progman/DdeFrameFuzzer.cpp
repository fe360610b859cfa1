// Reads arbitrary bytes as what a DDE peer sends: frames are taken until the
// link closes, every frame taken is well formed, and nothing waits.

#include "platform/win16/DdeLink.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends) != 0) {
        return 0;
    }
    // Larger inputs than the socket holds are cut; the reader sees the rest
    // as a peer that stopped.
    const ssize_t sent = send(ends[0], data, size, MSG_NOSIGNAL);
    static_cast<void>(sent);
    close(ends[0]);
    tansy::CDdeLink link(ends[1]);
    tansy::DdeFrame frame;
    for (int frames = 0; link.Receive(frame, 0) == tansy::DdeReceive::kFrame; ++frames) {
        if (frame.payload.size() > tansy::kDdeMaxPayload || frames > static_cast<int>(size)) {
            std::abort();
        }
    }
    if (link.IsOpen()) {
        std::abort();  // everything was sent and the peer is gone: the link must close
    }
    return 0;
}
