// A module carried as bytes loads and hands out its entry; bytes that are
// no module, or a module without the entry, give null and say why.
#include "platform/core/EmbeddedModule.h"
#include "platform/printsupport/PrintSupportServices.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tansy::EmbeddedModule;
using tansy::LoadEmbeddedModuleSymbol;

TEST(EmbeddedModule, TheCarriedModuleLoadsAndFindsItsEntry)
{
    const EmbeddedModule module{"print-support", kPrintSupportModuleBegin, kPrintSupportModuleEnd};
    std::string error;
    EXPECT_NE(LoadEmbeddedModuleSymbol(module, PW_PRINT_SUPPORT_ENTRY, &error), nullptr) << error;
    // A second load is the same module, already there.
    EXPECT_NE(LoadEmbeddedModuleSymbol(module, PW_PRINT_SUPPORT_ENTRY, nullptr), nullptr);
}

TEST(EmbeddedModule, WhatCannotBeLoadedIsNullWithItsReason)
{
    static const unsigned char notAModule[] = "this is no shared object";
    const struct {
        EmbeddedModule module;
        const char* symbol;
        const char* reason;
    } cases[] = {
        {{"empty", notAModule, notAModule}, "Entry", "The module empty is empty."},
        {{"text", notAModule, notAModule + sizeof notAModule}, "Entry", "The module text cannot be loaded: "},
        {{"print-support", kPrintSupportModuleBegin, kPrintSupportModuleEnd}, "NoSuchEntry",
         "The module print-support has no NoSuchEntry."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module.name);
        std::string error;
        EXPECT_EQ(LoadEmbeddedModuleSymbol(c.module, c.symbol, &error), nullptr);
        EXPECT_EQ(error.rfind(c.reason, 0), 0U) << error;
    }
}

}  // namespace
