// The table of model sources against the list the main window must show:
// each row's caption, reader, file layout, preview and locks as the import
// needs them, written out here rather than taken from the table itself.
#include "source_table.hpp"

#include <gtest/gtest.h>

#include "converters.hpp"
#include "generic_reader.hpp"
#include "pipeline.hpp"

namespace brivane {
namespace {

struct ExpectedSource {
    int position;
    std::string_view caption;
    ModelReader reader;
    std::string_view layout;
    PreviewKind preview;
    ControlLocks locks;
};

// The nine sources every build has, in list order.
const ExpectedSource kExpected[] = {
    {kUseImportWizard, "Use Import Wizard", ReadGenericTextFile, "", PreviewKind::SplitColumns,
     ControlLocks::None},
    {kNetherlands, "Netherlands", ConvertFileNetherlands, "netherlands", PreviewKind::FileLines,
     ControlLocks::All},
    {kNorway, "Norway", ConvertFileNorway, "norway", PreviewKind::None, ControlLocks::All},
    {kSwitzerland, "Switzerland", ConvertFileSwitzerland, "switzerland", PreviewKind::FileLines,
     ControlLocks::All},
    {kItaly, "Italy", Convert_File_Italy, "italy", PreviewKind::FileLines, ControlLocks::All},
    {kLaReunion, "La Reunion", ConvertFileLaReunion, "la_reunion", PreviewKind::FileLines,
     ControlLocks::All},
    {kNorway2010, "Norway 2010_NN2000", ConvertFileNorway, "norway", PreviewKind::None,
     ControlLocks::All},
    {kCatalunyaGr, "Catalunya GR file", ConvertFileGR, "gr", PreviewKind::FileLines,
     ControlLocks::All},
    {kPoland, "Poland PL_Geoid_2011", ConvertFilePoland, "poland", PreviewKind::FileLines,
     ControlLocks::AllButLists},
};

TEST(SourceTable, HoldsTheNineSourcesWithTheirReadersAndPreviews) {
    ASSERT_GE(ModelSourceCount(), 9);
    for (const ExpectedSource& expected : kExpected) {
        SCOPED_TRACE(expected.caption);
        const ModelSourceDescription& source = *ModelSourceAt(expected.position);
        EXPECT_EQ(source.caption, expected.caption);
        EXPECT_EQ(ModelSourceCaptions()[expected.position], expected.caption);
        EXPECT_EQ(source.reader, expected.reader);
        EXPECT_EQ(ReaderFor(expected.position), expected.reader);
        EXPECT_EQ(source.layout, expected.layout);
        EXPECT_EQ(source.preview, expected.preview);
        EXPECT_EQ(source.locks, expected.locks);
        // Only the generic source goes through the wizard's pages and leaves
        // the main window as the user set it.
        bool wizard = expected.position == kUseImportWizard;
        EXPECT_EQ(UsesWizardPages(expected.position), wizard);
        EXPECT_EQ(source.preset.has_value(), !wizard);
        EXPECT_FALSE(source.readsBands);
    }
}

TEST(SourceTable, TheRasterSourceComesLastWhereTheBuildHasIt) {
#if GEOID_WITH_GDAL
    ASSERT_EQ(ModelSourceCount(), 10);
    const ModelSourceDescription& raster = *ModelSourceAt(9);
    EXPECT_EQ(raster.caption, "Raster grid");
    EXPECT_EQ(raster.reader, ConvertFileRaster);
    EXPECT_EQ(raster.preview, PreviewKind::Description);
    EXPECT_NE(raster.describe, nullptr);
    EXPECT_TRUE(raster.readsBands);
    EXPECT_EQ(raster.locks, ControlLocks::AllButLists);
    EXPECT_FALSE(UsesWizardPages(9));
#else
    EXPECT_EQ(ModelSourceCount(), 9);
#endif
}

TEST(SourceTable, PositionsOutsideTheListHaveNoSource) {
    EXPECT_EQ(ModelSourceAt(-1), nullptr);
    EXPECT_EQ(ModelSourceAt(ModelSourceCount()), nullptr);
    EXPECT_EQ(ReaderFor(ModelSourceCount()), nullptr);
    EXPECT_FALSE(UsesWizardPages(-1));
    EXPECT_FALSE(UsesWizardPages(ModelSourceCount()));
}

}  // namespace
}  // namespace brivane
