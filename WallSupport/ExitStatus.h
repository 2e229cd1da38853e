// Exit statuses, named once.
#ifndef WALL_EXITSTATUS_H
#define WALL_EXITSTATUS_H

enum ExitStatus : int {
  kExitSuccess = 0,   ///< the outputs were written (also with warnings), or help or version shown
  kExitBadInput = 1,  ///< an input cannot be read or lacks what the outputs need, or a write failed
  kExitUsage = 2,     ///< wrong command line
};

#endif
