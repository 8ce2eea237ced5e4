#pragma once
// The drawing database: a CAD drawing held in memory as its header values,
// tables (layers, line types, text styles), blocks and entities, in the
// shape of the DXF format. DxfReader.h fills it from a text DXF file; the
// CAD export writes it out; the drawing import reads its entities through
// the queries at the end of this file.
//
// Conventions
// - Every value is kept as the DXF file holds it, so that a drawing read
//   and written again keeps its meaning: angles of arcs, texts and inserts
//   in degrees, ellipse and spline parameters as given, points in the
//   coordinate system the DXF reference gives for the entity kind (the
//   object coordinate system of the entity's extrusion for arcs, circles,
//   2D polylines, lightweight polylines, texts, attributes and inserts; the
//   world for lines, points, 3D polylines, faces, ellipses, splines,
//   multiline texts and viewports). ObjectSystemNormal says which.
// - Texts are Windows-1252, as everywhere in the program (the reader turns
//   the UTF-8 of newer files and the \U+XXXX escapes of older ones into it).
// - The user coordinate system is the world.
// - Colours: colourIndex is the AutoCAD Color Index: 0 by block, 1..255 the
//   standard palette, 256 by layer (a negative index on a layer means the
//   layer is off). trueColour, when present, is 0x00RRGGBB as DXF group 420
//   holds it and wins over the index.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/cad/CadGeometry.h"

namespace fluvanta::cad {

using Point3 = Vector3D;

inline constexpr std::int16_t kColourByBlock = 0;
inline constexpr std::int16_t kColourByLayer = 256;
inline constexpr std::int16_t kLineweightByLayer = -1;

// ---- entity data, one struct per kind ------------------------------------

struct LineData {
    Point3 start, end;  // world
};
struct PointData {
    Point3 location;    // world
    double angle = 0;   // degrees
};
struct CircleData {
    Point3 centre;      // object system
    double radius = 0;
};
struct ArcData {
    Point3 centre;      // object system
    double radius = 0;
    double startAngle = 0, endAngle = 0;  // degrees, anticlockwise about the normal
};
struct EllipseData {
    Point3 centre;      // world
    Point3 majorAxis{1, 0, 0};  // end of the major axis, relative to the centre (world)
    double ratio = 1;   // minor / major
    double startParam = 0, endParam = 6.283185307179586;
};
struct LwVertex {
    double x = 0, y = 0;
    double startWidth = 0, endWidth = 0;
    double bulge = 0;   // tan(included angle / 4); positive turns anticlockwise
};
struct LwPolylineData {
    std::vector<LwVertex> vertices;  // object system
    double elevation = 0;
    std::int16_t flags = 0;          // 1 closed, 128 plinegen
    double constantWidth = 0;
    bool closed() const { return flags & 1; }
};
struct PolylineVertex {
    Point3 location;
    double startWidth = 0, endWidth = 0;
    double bulge = 0;
    std::int16_t flags = 0;          // 32 3D polyline vertex, 64 mesh vertex, 128 face record
    std::array<std::int16_t, 4> faceIndices{0, 0, 0, 0};  // polyface mesh face records
};
struct PolylineData {
    // 1 closed, 8 3D polyline, 16 3D polygon mesh, 64 polyface mesh
    std::int16_t flags = 0;
    Point3 elevation;                // z is the elevation of a 2D polyline
    double startWidth = 0, endWidth = 0;
    std::int16_t meshM = 0, meshN = 0;
    std::vector<PolylineVertex> vertices;  // object system for a 2D polyline, world otherwise
    std::string seqendHandle;
    bool closed() const { return flags & 1; }
    bool is3d() const { return flags & 8; }
    bool isMesh() const { return flags & (16 | 64); }
};
struct FaceData {
    std::array<Point3, 4> corners;   // world
    std::int16_t invisibleEdges = 0;
};
struct SplineData {
    std::int16_t flags = 0;          // 1 closed, 2 periodic, 4 rational, 8 planar
    std::int16_t degree = 3;
    std::vector<double> knots;
    std::vector<double> weights;
    std::vector<Point3> controlPoints;  // world
    std::vector<Point3> fitPoints;      // world
    Point3 startTangent, endTangent;
    double knotTolerance = 1e-10, controlTolerance = 1e-10, fitTolerance = 1e-10;
};
// TEXT, ATTRIB and ATTDEF.
struct TextData {
    Point3 insertion;                // object system
    Point3 alignment;                // second alignment point (object system)
    bool hasAlignment = false;
    double height = 0;
    double rotation = 0;             // degrees
    double widthFactor = 1;
    double oblique = 0;              // degrees
    std::string text;
    std::string style = "STANDARD";
    std::int16_t generation = 0;     // 2 backwards, 4 upside down
    std::int16_t hAlign = 0;
    std::int16_t vAlign = 0;
    // ATTRIB and ATTDEF
    std::string tag;
    std::string prompt;              // ATTDEF only
    std::int16_t attributeFlags = 0; // 1 invisible, 2 constant, 4 verify, 8 preset
    double fieldLength = 0;
};
struct MTextData {
    Point3 insertion;                // world
    double height = 0;
    double width = 0;                // reference rectangle width
    std::int16_t attachment = 1;     // 1 top left ... 9 bottom right
    std::int16_t drawingDirection = 1;
    std::string text;                // with its inline formatting codes
    std::string style = "STANDARD";
    double rotation = 0;             // degrees
    std::optional<Point3> xDirection;  // world; wins over rotation
    double lineSpacing = 1;
};
struct Entity;
struct InsertData {
    std::string blockName;
    Point3 insertion;                // object system
    Point3 scale{1, 1, 1};
    double rotation = 0;             // degrees
    std::int16_t columns = 1, rows = 1;
    double columnSpacing = 0, rowSpacing = 0;
    std::vector<Entity> attributes;  // ATTRIB entities
    std::string seqendHandle;
};
struct DimensionData {
    std::string blockName;           // the block that draws it
    Point3 definitionPoint;
    Point3 textMidpoint;
    std::int16_t type = 0;
    std::string text;
    std::string style;
};
struct ViewportData {
    Point3 centre;                   // paper space
    double width = 0, height = 0;
    std::int16_t status = 0;
    std::int16_t id = 0;
    Point3 viewCentre;
    double viewHeight = 0;
};
// A raster picture (IMAGE): a file of pixelsWide x pixelsHigh pixels placed
// with its lower-left corner at `insertion`; uVector and vVector are one
// pixel along the picture's bottom edge and up its left edge (world).
struct ImageData {
    Point3 insertion;
    Point3 uVector{1, 0, 0};
    Point3 vVector{0, 1, 0};
    double pixelsWide = 0, pixelsHigh = 0;
    std::string fileName;            // the picture file (IMAGEDEF)
    double fade = 0;                 // 0..100
};

// An entity of a kind the database does not interpret (HATCH, SOLID, ...):
// kept as its groups so that it can be written back.
struct GroupPair {
    int code = 0;
    std::string value;
};
struct OtherData {
    std::vector<GroupPair> groups;   // the groups after the common ones
};

using EntityData = std::variant<OtherData, LineData, PointData, CircleData, ArcData, EllipseData, LwPolylineData,
                                PolylineData, FaceData, SplineData, TextData, MTextData, InsertData, DimensionData,
                                ViewportData, ImageData>;

struct Entity {
    std::string type;                // DXF type name: LINE, LWPOLYLINE, ATTRIB ...
    std::string handle;              // hexadecimal text; assigned by the reader when the file has none
    std::string ownerHandle;
    std::string layer = "0";
    std::string lineType;            // "" is BYLAYER
    std::int16_t colourIndex = kColourByLayer;
    std::optional<std::int32_t> trueColour;  // 0x00RRGGBB
    std::int16_t lineweight = kLineweightByLayer;  // hundredths of a millimetre; -1 by layer, -2 by block, -3 default
    double lineTypeScale = 1;
    double thickness = 0;
    Point3 extrusion{0, 0, 1};
    bool paperSpace = false;
    bool invisible = false;
    long line = 0;                   // line of the file where the entity began (messages)
    EntityData data;

    template <class T>
    const T* as() const { return std::get_if<T>(&data); }
    template <class T>
    T* as() { return std::get_if<T>(&data); }
};

// ---- tables ------------------------------------------------------------------

struct Layer {
    std::string name;
    std::string handle;
    std::int16_t colourIndex = 7;    // negative: layer off
    std::optional<std::int32_t> trueColour;
    std::string lineType = "CONTINUOUS";
    std::int16_t flags = 0;          // 1 frozen, 4 locked
    std::int16_t lineweight = -3;
    bool plot = true;
};
struct LineTypeElement {
    double length = 0;               // dash (> 0), gap (< 0), dot (0)
    std::int16_t type = 0;           // 0 plain; 2 text; 4 shape
    std::string text;
    std::int16_t shapeNumber = 0;
    std::string styleHandle;
    double scale = 1, rotation = 0, offsetX = 0, offsetY = 0;
};
struct LineType {
    std::string name;
    std::string handle;
    std::string description;
    std::int16_t alignment = 'A';
    double patternLength = 0;
    std::int16_t flags = 0;
    std::vector<LineTypeElement> elements;
};
struct TextStyle {
    std::string name;
    std::string handle;
    std::string fontFile;            // "txt", or a TrueType file
    std::string bigFontFile;
    double height = 0;
    double widthFactor = 1;
    double oblique = 0;
    std::int16_t flags = 0;
    std::int16_t generation = 0;
};
struct Block {
    std::string name;
    std::string handle;              // of the BLOCK entity
    std::string recordHandle;        // of its BLOCK_RECORD
    std::string endHandle;           // of its ENDBLK
    std::string layer = "0";
    Point3 basePoint;
    std::int16_t flags = 0;          // 1 anonymous, 2 has attributes, 4 xref ...
    std::string description;
    std::string xrefPath;
    std::int16_t units = 0;          // insertion units of its BLOCK_RECORD (0 none)
    std::vector<Entity> entities;
};

struct Header {
    std::string acadVer = "AC1009";  // $ACADVER
    std::string codePage = "ANSI_1252";
    std::int16_t insUnits = 0;       // $INSUNITS: 0 none, 1 inches, 4 mm, 5 cm, 6 m ...
    Point3 insBase;
    std::optional<Point3> extMin, extMax;
    std::string handSeed;
    // Every variable as read, for a writer that keeps what it does not know.
    std::vector<std::pair<std::string, std::vector<GroupPair>>> variables;
};

// The drawing. Model space and paper space are the blocks *Model_Space and
// *Paper_Space; the entities of the ENTITIES section go there.
struct Drawing {
    std::string fileName;
    Header header;
    std::vector<Layer> layers;
    std::vector<LineType> lineTypes;
    std::vector<TextStyle> textStyles;
    std::vector<Block> blocks;

    // Lookups by name without regard to case; null when absent.
    const Layer* findLayer(std::string_view name) const;
    const LineType* findLineType(std::string_view name) const;
    const Block* findBlock(std::string_view name) const;
    Block* findBlock(std::string_view name);
    const Block* modelSpace() const;
    const Block* paperSpace() const;
    // Adds a block (or gives the one of that name) and rebuilds the indexes
    // when the tables were changed directly.
    Block& block(std::string_view name);
    // Adds a block read whole (its name not yet in the drawing), indexing
    // only it: a reader adds thousands this way in time linear in their
    // number, where reindex() after each would take quadratic time.
    Block& addBlock(Block&& b);
    void reindex();

    // Boxes of blocks worked out for inserts, kept until the blocks change
    // (reindex, block).
    struct BlockBox {
        Point3 lo, hi;
        bool any = false;
        bool working = false;  // being worked out: a block that inserts itself
    };
    mutable std::unordered_map<const Block*, BlockBox> blockBoxes;

private:
    std::unordered_map<std::string, std::size_t> layerIndex_, lineTypeIndex_, blockIndex_;
};

inline constexpr std::string_view kModelSpace = "*Model_Space";
inline constexpr std::string_view kPaperSpace = "*Paper_Space";

// ---- what the drawing import reads of an entity ------------------------------

// The object (class) name of an entity: "AcDbLine", "AcDbPoint",
// "AcDbCircle", "AcDbArc", "AcDbEllipse", "AcDbPolyline" (lightweight),
// "AcDb2dPolyline", "AcDb3dPolyline", "AcDbPolyFaceMesh",
// "AcDbPolygonMesh", "AcDbFace", "AcDbSpline", "AcDbText", "AcDbMText",
// "AcDbAttribute", "AcDbAttributeDefinition", "AcDbBlockReference",
// "AcDbDimension", "AcDbViewport", "AcDbHatch", and "AcDb" + the type in
// lower case with a capital first letter for other kinds ("AcDbSolid").
std::string ObjectName(const Entity& e);

// The normal of the coordinate system the entity's points are held in: the
// extrusion for the kinds held in their object system, (0, 0, 1) for the
// kinds held in the world.
Point3 ObjectSystemNormal(const Entity& e);

// A colour as its three components and its index.
struct Colour {
    std::int32_t index = kColourByLayer;  // 256 by layer, 0 by block
    std::int32_t red = 0, green = 0, blue = 0;
};
// The entity's own colour: the true colour when it has one, else the
// palette colour of its index (by layer and by block give the components of
// white).
Colour EntityColour(const Entity& e);
// The palette colour of an index (0 and 256 give white, as does anything
// out of range).
std::array<std::uint8_t, 3> PaletteRgb(int index);
// The colour of a layer (its true colour, else its palette colour).
std::array<std::uint8_t, 3> LayerRgb(const Layer& layer);

// The entity's box in the world: minimum and maximum corner. False, with
// the corners at (1e20, 1e20, 1e20) and (-1e20, -1e20, -1e20), when the
// entity has no geometry (an insert of an empty block, an unknown kind).
// Inserts take the box of their block's entities through the insert's
// transform; each block's box is worked out once (a block that inserts
// itself, directly or not, adds nothing of itself). Texts are taken as
// letters 0.8 of their height wide (times the width factor), one height to a
// line; a multiline text stands on the side of its insertion point that its
// attachment gives.
bool BoundingBox(const Drawing& d, const Entity& e, Point3& minPoint, Point3& maxPoint);

// Points of an arc in its object system, and its length.
Point3 ArcStartPoint(const ArcData& a);
Point3 ArcEndPoint(const ArcData& a);
double ArcLength(const ArcData& a);
// An arc's angles in radians, start in [0, 2pi), end in [0, 2pi).
double ArcStartAngle(const ArcData& a);
double ArcEndAngle(const ArcData& a);

// An ellipse's minor axis (normal x major, times the ratio), its radii, and
// its point at a parameter (centre + cos t major + sin t minor).
Point3 EllipseMinorAxis(const Entity& e, const EllipseData& el);
Point3 EllipsePoint(const Entity& e, const EllipseData& el, double param);

// The factor that turns a block's units into the drawing's units, from
// $INSUNITS and the units of the block's record; 1 when either is unset,
// and for the model space and the paper spaces.
double BlockUnitsFactor(const Drawing& d, const Block& b);
// True for the model space and the paper spaces: blocks in the drawing's own
// units and coordinates, not drawn by inserts.
bool IsLayoutBlock(const Block& b);
// That factor for the block an insert names; 1 when there is no such block.
double InsUnitsFactor(const Drawing& d, const InsertData& insert);

// The standard scale of a viewport: 2 for 1:1 (its view height equals its
// height), else 1 (custom).
int ViewportStandardScale(const ViewportData& v);

// The object-to-world transform of an insert: block point p goes to
// OcsToWorld(normal, insertion + R(rotation) S (p - base)).
Point3 InsertTransform(const Drawing& d, const Entity& insert, const Point3& blockPoint);

}  // namespace fluvanta::cad
