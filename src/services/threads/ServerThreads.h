#pragma once
// The worker threads of the stand-ins' loopback servers. httplib gives each server a pool of one thread
// per core but one (at least eight), and glibc gives every thread that allocates an arena of its own,
// most of it touched once and kept. The stand-ins answer a few small requests at a time, so each server
// has the eight workers it has on an eight-core machine, and the whole process shares one arena.
namespace httplib {
class Server;
}

namespace services {

// Call on a server before it listens.
void PrepareServerThreads(httplib::Server& server);

} // namespace services
