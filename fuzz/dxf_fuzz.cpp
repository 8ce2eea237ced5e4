// The DXF reader and the drawing import: no file crashes them or runs away;
// a refused file is reported and leaves the drawing as it was; a drawing
// read is imported block by block, with the boxes of its entities.
#include "FuzzSupport.h"

#include "ground/cad/CadBlock.h"
#include "ground/cad/CadImportLayers.h"
#include "ground/cad/CadKeys.h"
#include "platform/cad/DxfReader.h"

using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    cad::Drawing d;
    d.fileName = "kept";
    cad::DxfReadResult r = cad::ReadDxfText(text, "input.dxf", d);
    if (!r.ok) {
        FUZZ_EXPECT(d.fileName == "kept" && d.blocks.empty(), "a refused drawing was half read");
        FUZZ_EXPECT(!r.message.empty(), "a refusal without a message");
        return 0;
    }
    CadImportLayerTable layers;
    CadBlocks blocks;
    CadEntityData entityData;
    for (const cad::Block& b : d.blocks) {
        auto block = std::make_shared<DWG_Block_Module>();
        block->ImportBlock(d, b, layers, 2, 36, 2, 36, &entityData, &blocks);
        FUZZ_EXPECT(block->p_Count >= 0 && block->p_Count <= static_cast<std::int32_t>(b.entities.size()),
                    "more entities stored than the block holds");
        std::string key = GenerateLayerKey(b.name);
        if (!blocks.Exists(key)) blocks.Add(key, block);
    }
    return 0;
}
