#pragma once
// The layouts the network file has had, one reader each (NetworkFileReaders.h).

namespace fluvanta {

// The layouts; 1.0 also reads 1.1 and 1.2; 1.6 and 1.65 read alike.
enum class NetworkFileVersion { V1_0, V1_3, V1_4, V1_5, V1_55, V1_6, V1_65, V1_7, V1_8, V1_85 };

}  // namespace fluvanta
