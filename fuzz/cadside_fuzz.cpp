// The CAD side-file readers: no document crashes them; the three readers on
// one file give what the one-pass reader gives.
#include "FuzzSupport.h"

#include "ground/cad/CadSideFile.h"

using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteFile("input.CAD", data, size);
    ReleaseCadSideFileCache();
    CadBlocks blocks, blocks2;
    CadLineTypesDictionary lineTypes, lineTypes2;
    CadEntityData entities, entities2;
    ReadBlocksFromXml(path, blocks);
    ReadLineTypesFromXml(path, lineTypes);
    ReadDataFromXml(path, entities);
    ReadCadDictionariesFromXml(path, blocks2, lineTypes2, entities2);
    FUZZ_EXPECT(blocks.Keys() == blocks2.Keys(), "the readers disagree on the blocks");
    FUZZ_EXPECT(lineTypes.Keys() == lineTypes2.Keys(), "the readers disagree on the line types");
    FUZZ_EXPECT(entities.Keys() == entities2.Keys(), "the readers disagree on the entity data");
    return 0;
}
