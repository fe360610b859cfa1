#include "dosutil/DosErrors.h"

#include <cerrno>

int DosErrorFromErrno(int error)
{
    switch (error) {
    case 0:
        return kDosOk;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
        return kDosTooManyOpenFiles;
    case ENOMEM:
        return kDosInsufficientMemory;
    case ENODEV:
    case ENXIO:
        return kDosInvalidDrive;
    case ENOSPC:
    case EDQUOT:
        return kDosWriteFault;
    case EIO:
        return kDosReadFault;
    case EBUSY:
    case ETXTBSY:
        return kDosSharingViolation;
    default:
        // DOS answered "access denied" for everything else that refused a
        // directory: an existing entry, a read-only disk, a missing right.
        return kDosAccessDenied;
    }
}
