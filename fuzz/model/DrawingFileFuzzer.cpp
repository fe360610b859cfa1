// Reads arbitrary bytes as a drawing file, in each of the three forms.
// Every input must either load or be refused with an archive exception.

#include "applogic/AppSettings.h"
#include "model/dotsDoc.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CAppSettings settings;
    SetAppSettings(&settings);
    for (int kind : {1, 2, 3}) {
        settings.m_openKind = kind;
        tansy::CMemFile file(data, size, "fuzz.pwk");
        tansy::CArchive ar(&file, tansy::CArchive::load);
        CdotsDoc doc;
        try {
            doc.Serialize(ar);
        } catch (const tansy::CArchiveException&) {
        } catch (const tansy::CFileException&) {
        }
    }
    return 0;
}
