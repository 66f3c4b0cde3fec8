#pragma once

namespace kalvor {

// Makes the C library read the machine's time zone once. Without TZ in the
// environment it looks at /etc/localtime again for every local date and
// time it converts, a file system call for each timestamp of a list's rows;
// TZ naming that file gives the same zone, read once for the process. A TZ
// set already is kept. Called first thing in main(), before any thread.
void ReadLocalTimeZoneOnce();

} // namespace kalvor
