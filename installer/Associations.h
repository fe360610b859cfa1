#pragma once
// The two document types the installer registers with the shell, each a
// class key with a display name and an open command, and an extension key
// that names the class.

// Writes both associations for the programs in DestinationDir. A class key
// that exists already is deleted first, with everything under it, so that a
// second run leaves one copy. Failures are not reported.
void RegisterAssociations();
