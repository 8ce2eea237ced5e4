#include "exchange/geotags/ExifTagNames.h"

#include <array>
#include <unordered_map>

namespace fluvanta {

namespace {

struct Row {
    long key;
    const char* name;
};

constexpr long G = kGpsTagKeyBase;

constexpr std::array<Row, 154> kRows{{
    // TIFF and EXIF tags of the first directories.
    {270, "ImageDescription"}, {271, "Make"}, {272, "Model"}, {274, "Orientation"}, {282, "XResolution"},
    {283, "YResolution"}, {296, "ResolutionUnit"}, {305, "Software"}, {306, "DateTime"}, {318, "WhitePoint"},
    {319, "PrimaryChromaticities"}, {529, "YCbCrCoefficients"}, {531, "YCbCrPositioning"},
    {532, "ReferenceBlackWhite"}, {33432, "Copyright"}, {33434, "ExposureTime"}, {33437, "FNumber"},
    {34665, "ExifOffset"}, {34850, "ExposureProgram"}, {34855, "ISOSpeedRatings"}, {36864, "ExifVersion"},
    {36867, "DateTimeOriginal"}, {36868, "DateTimeDigitized"}, {37121, "ComponentsConfiguration"},
    {37122, "CompressedBitsPerPixel"}, {37377, "ShutterSpeedValue"}, {37378, "ApertureValue"},
    {37379, "BrightnessValue"}, {37380, "ExposureBiasValue"}, {37381, "MaxApertureValue"},
    {37382, "SubjectDistance"}, {37383, "MeteringMode"}, {37384, "LightSource"}, {37385, "Flash"},
    {37386, "FocalLength"}, {37500, "MakerNote"}, {37510, "UserComment"}, {37520, "SubsecTime"},
    {37521, "SubsecTimeOriginal"}, {37522, "SubsecTimeDigitized"}, {40960, "FlashPixVersion"},
    {40961, "ColorSpace"}, {40962, "ExifImageWidth"}, {40963, "ExifImageHeight"}, {40964, "RelatedSoundFile"},
    {40965, "ExifInteroperabilityOffset"}, {41486, "FocalPlaneXResolution"}, {41487, "FocalPlaneYResolution"},
    {41488, "FocalPlaneResolutionUnit"}, {41493, "ExposureIndex"}, {41495, "SensingMethod"},
    {41728, "FileSource"}, {41729, "SceneType"}, {41730, "CFAPattern"},
    // Interoperability.
    {1, "InteroperabilityIndex"}, {2, "InteroperabilityVersion"}, {4096, "RelatedImageFileFormat"},
    {4097, "RelatedImageWidth"}, {4098, "RelatedImageLength"},
    // The thumbnail's directory and other TIFF tags.
    {256, "ImageWidth"}, {257, "ImageHeight"}, {258, "BitsPerSample"}, {259, "Compression"},
    {262, "PhotometricInterpretation"}, {273, "StripOffsets"}, {277, "SamplePerPixel"}, {278, "RowsPerStrip"},
    {279, "StripByteCounts"}, {282, "XResolution2"}, {283, "YResolution2"}, {284, "PlanarConfiguration"},
    {296, "ResolutionUnit2"}, {513, "JPEGInterchangeFormat"}, {514, "JPEGInterchangeFormatLength"},
    {529, "YCbCrCoeffecients"}, {530, "YCbCrSubSampling"}, {531, "YCbCrPositioning2"},
    {532, "ReferenceBlackWhite2"}, {254, "NewSubfileType"}, {255, "SubfileType"}, {301, "TransferFunction"},
    {315, "Artist"}, {317, "Predictor"}, {322, "TileWidth"}, {323, "TileLength"}, {324, "TileOffsets"},
    {325, "TileByteCounts"}, {330, "SubIFDs"}, {347, "JPEGTables"},
    // TIFF/EP.
    {33421, "CFARepeatPatternDim"}, {33422, "CFAPattern2"}, {33423, "BatteryLevel"}, {33723, "IPTC_NAA"},
    {34675, "InterColorProfile"}, {34852, "SpectralSensitivity"}, {34853, "GpsInfo"}, {34856, "OECF"},
    {34857, "Interlace"}, {34858, "TimeZoneOffset"}, {34859, "SelfTimerMode"}, {37387, "FlashEnergy"},
    {37388, "SpatialFrequencyResponse"}, {37389, "Noise"}, {37393, "ImageNumber"},
    {37394, "SecurityClassification"}, {37395, "ImageHistory"}, {37396, "SubjectLocation"},
    {37397, "ExposureIndex2"}, {37398, "TIFFEPStandardID"}, {41483, "FlashEnergy2"},
    {41484, "SpatialFrequencyResponse2"}, {41492, "SubjectLocation2"}, {41986, "ExposureMode"},
    {41987, "WhiteBalance"}, {41990, "SceneCapture"}, {41994, "Sharpness"},
    // The GPS directory.
    {G + 0, "GPSVersionID"}, {G + 1, "GPSLatitudeRef"}, {G + 2, "GPSLatitude"}, {G + 3, "GPSLongitudeRef"},
    {G + 4, "GPSLongitude"}, {G + 5, "GPSAltitudeRef"}, {G + 6, "GPSAltitude"}, {G + 7, "GPSTimeStamp"},
    {G + 8, "GPSSatellites"}, {G + 9, "GPSStatus"}, {G + 10, "GPSMeasureMode"}, {G + 11, "GPSDOP"},
    {G + 12, "GPSSpeedRef"}, {G + 13, "GPSSpeed"}, {G + 14, "GPSTrackRef"}, {G + 15, "GPSTrack"},
    {G + 16, "GPSImgDirectionRef"}, {G + 17, "GPSImgDirection"}, {G + 18, "GPSMapDatum"},
    {G + 19, "GPSDestLatitudeRef"}, {G + 20, "GPSdestLatitude"}, {G + 21, "GPSDestLongitudeRef"},
    {G + 22, "GPSDestLongitude"}, {G + 23, "GPSDestBearingRef"}, {G + 24, "GPSDestBearing"},
    {G + 25, "GPSDestDistanceRef"}, {G + 26, "GPSDestDistance"}, {G + 27, "GPSProcessingMethod"},
    {G + 28, "GPSAreaInformation"}, {G + 29, "GPSDateStamp"}, {G + 30, "GPSDifferential"},
    // EXIF 2.2 additions.
    {41988, "DigitalZoomRatio"}, {41989, "FocalLength35mmFormat"}, {41991, "GainControl"}, {41992, "Contrast"},
    {41993, "Saturation"}, {41996, "SubjectDistanceRange"}, {41985, "CustomRendered"},
}};

const std::unordered_map<long, const char*>& index() {
    static const std::unordered_map<long, const char*> map = [] {
        std::unordered_map<long, const char*> m;
        for (const Row& r : kRows) m.emplace(r.key, r.name);  // the first row of a key wins
        return m;
    }();
    return map;
}

}  // namespace

int ExifTagNameCount() { return static_cast<int>(kRows.size()); }

bool ExifTagNameRow(int row, long& key, std::string& name) {
    if (row < 1 || row > ExifTagNameCount()) return false;
    key = kRows[static_cast<std::size_t>(row - 1)].key;
    name = kRows[static_cast<std::size_t>(row - 1)].name;
    return true;
}

std::string ExifTagName(long key) {
    const auto& m = index();
    const auto it = m.find(key);
    return it == m.end() ? std::string() : std::string(it->second);
}

}  // namespace fluvanta
