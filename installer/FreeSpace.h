#pragma once
// The space test after the destination dialog.

// True when the drive of DestinationDir has at least the bytes that
// "needed.space.minspace" asks for (its leading digits; none means 0). A
// destination that does not begin with a drive letter names no drive and
// never has enough; nor has the host's root (Z:), which is not installed to.
bool CheckFreeSpace();
