// The table of model sources: the list the main window shows, and the rules
// every source's row must keep for the places that read it.
#include "model_sources.hpp"

#include <gtest/gtest.h>

#include "pipeline.hpp"

namespace brivane {
namespace {

TEST(ModelSources, KeepTheNineSourcesAtTheirListPositions) {
    const std::pair<int, std::string_view> positions[] = {
        {kUseImportWizard, "Use Import Wizard"},
        {kNetherlands, "Netherlands"},
        {kNorway, "Norway"},
        {kSwitzerland, "Switzerland"},
        {kItaly, "Italy"},
        {kLaReunion, "La Reunion"},
        {kNorway2010, "Norway 2010_NN2000"},
        {kCatalunyaGr, "Catalunya GR file"},
        {kPoland, "Poland PL_Geoid_2011"},
    };
    ASSERT_GE(ModelSourceCount(), 9);
    for (const auto& [position, caption] : positions) {
        EXPECT_EQ(ModelSourceAt(position)->caption, caption);
        EXPECT_EQ(ModelSourceCaptions()[position], caption);
    }
    EXPECT_EQ(ModelSourceAt(-1), nullptr);
    EXPECT_EQ(ModelSourceAt(ModelSourceCount()), nullptr);
}

TEST(ModelSources, EachRowIsComplete) {
    for (int position = 0; position < ModelSourceCount(); ++position) {
        const ModelSourceDescription& source = *ModelSourceAt(position);
        SCOPED_TRACE(source.caption);
        EXPECT_NE(source.reader, nullptr);
        EXPECT_EQ(ReaderFor(position), source.reader);
        // The wizard's pages split the lines and let the user assign roles;
        // a source that skips them fixes the window through its preset.
        EXPECT_EQ(source.usesWizardPages, source.preview == PreviewKind::SplitColumns);
        EXPECT_EQ(source.usesWizardPages, !source.preset.has_value());
        EXPECT_EQ(source.usesWizardPages, source.locks == ControlLocks::None);
        EXPECT_EQ(source.usesWizardPages, source.layout.empty());
    }
}

TEST(ModelSources, OnlyTheWizardUsesTheWizardPages) {
    EXPECT_TRUE(UsesWizardPages(kUseImportWizard));
    for (int position : {kNetherlands, kNorway2010, kPoland}) {
        EXPECT_FALSE(UsesWizardPages(position));
    }
    EXPECT_FALSE(UsesWizardPages(-1));
    EXPECT_FALSE(UsesWizardPages(ModelSourceCount()));
}

TEST(ModelSources, TheNorwegianGridsHaveNoPreviewAndTheTextLayoutsShowTheirLines) {
    for (int position = 1; position < 9; ++position) {
        const ModelSourceDescription& source = *ModelSourceAt(position);
        SCOPED_TRACE(source.caption);
        bool binary = position == kNorway || position == kNorway2010;
        EXPECT_EQ(source.preview, binary ? PreviewKind::None : PreviewKind::FileLines);
        EXPECT_EQ(source.locks,
                  position == kPoland ? ControlLocks::AllButLists : ControlLocks::All);
    }
}

}  // namespace
}  // namespace brivane
