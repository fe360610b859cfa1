#pragma once
// The DOS extended error codes that the installer and the launcher report.
// They travel as plain integers, as DOS function 59h gave them.

enum DosError : int {
    kDosOk = 0,
    kDosFileNotFound = 2,
    kDosPathNotFound = 3,
    kDosTooManyOpenFiles = 4,
    kDosAccessDenied = 5,
    kDosInsufficientMemory = 8,
    kDosInvalidDrive = 15,
    kDosWriteFault = 29,
    kDosReadFault = 30,
    kDosSharingViolation = 32,
};

// The DOS code that stands for a host errno value.
int DosErrorFromErrno(int error);
