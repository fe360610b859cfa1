/*
 * Keeps a pointer to the installed settings source, which must stay alive while it is installed,
 * and answers with constant defaults while none is set.
 */
#include "model/Settings.h"

namespace {

class CDefaultSettings final : public CSettingsSource {
public:
    unsigned Thresh() const override { return 10; }
    int OpenKind() const override { return 1; }
};

const CDefaultSettings kDefaultSettings;
const CSettingsSource* g_settings = nullptr;

}  // namespace

void SetSettingsSource(const CSettingsSource* source)
{
    g_settings = source;
}

const CSettingsSource& Settings()
{
    return g_settings ? *g_settings : kDefaultSettings;
}
