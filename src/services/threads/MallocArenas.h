#pragma once
// The stand-ins' loopback servers answer on a pool of threads each; glibc would give every thread that
// allocates an arena of its own, most of it touched once and kept. They allocate little and seldom, so
// the whole process shares one arena. Call before the first server thread starts; safe to call again.
namespace services {

void ShareOneMallocArena();

} // namespace services
