// The Files command: pictures and macros to and from the disk.
#pragma once

void file_command();
