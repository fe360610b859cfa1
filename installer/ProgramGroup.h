#pragma once
// The company's program group: after a successful copy, the program
// manager is asked for a group with an item for each of the company's
// programs found in DestinationDir, and a Read Me item.

// Talks to the program manager (starting it when it does not answer).
// Failures are not reported: with no program manager there is no group.
void CreateProgramGroup();
