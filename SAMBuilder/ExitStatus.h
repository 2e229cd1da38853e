// Exit statuses, named once (wallmesh adds the one of an unsupported section).
#ifndef WALL_EXITSTATUS_H
#define WALL_EXITSTATUS_H

enum ExitStatus : int {
  kExitSuccess = 0,
  kExitBadInput = 1,      ///< BIM document unreadable or incomplete, or SAM not written
  kExitUsage = 2,         ///< wrong command line
  kExitUnsupported = -1,  ///< a wall section of an unsupported type (255 as the parent sees it)
};

#endif
