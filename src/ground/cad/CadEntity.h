#pragma once
// One CAD entity (Mod_DWG) in the form the rest of the program uses: its
// kind, layer, colour and line type, its key points, its extents, and a list
// of vertices (or text lines) with their levels.
//
// Records come from two places: the reader of a model's CAD side file fills
// the public members and the lists directly, and the drawing import creates
// a record and hands it to the filler of the entity's kind, which reads the
// entity from an open drawing (CadEntityFillers.cpp, CadTextFillers.cpp). A
// CAD block (DWG_Block_Module) owns its records, keyed by Handle().
//
// Units and conventions
// - Coordinates and levels are drawing units; angles are radians.
// - Lists run from index 1 to NoPoints; entry 0 is never used and the lists
//   may be longer than NoPoints. For a text, entry k of the X, Y, Z and text
//   lists is text line k and its position.
// - Levels: -999 is the missing level. With
//   Import_levels_as_Minus_Nine_Nine_Nine set, the level getters (r_Z0,
//   r_Z1, r_Z2, Z_Data) give -999 for a level of exactly 0; each tests the
//   very level it gives.
// - Extents not set by a filler are 0; 1e20 / -1e20 mark a box the drawing
//   could not give.
#include <cstdint>
#include <string>
#include <vector>

#include "ground/cad/CadAttribute.h"
#include "platform/runtime/Dictionary.h"

namespace fluvanta {

namespace cad {
struct Drawing;
struct Entity;
}  // namespace cad
struct CadImportLayerTable;
struct CadLayerRecord;

// Levels at or below this mark a missing level.
inline constexpr double kCadMissingLevel = -999.0;

class Mod_DWG {
public:
    Mod_DWG();

    // Kind: "POLYLINE", "ARC", "CIRCLE", "ELLIPSE", "INSERT", "LINE", "POINT",
    // "TEXT", "ATTDEF", "VIEWPORT", "SPLINE"; the side file may give others
    // ("DUMMY").
    std::string KeyType;
    std::string fileName;            // drawing the entity came from
    std::int32_t NoPoints = 0;
    std::int32_t p_LayerNo = 0;      // index in the import's layer table
    std::string p_LayerName;
    std::string p_LayerKey;
    std::int32_t p_Colour = 0;       // -1 the layer's colour, else RGB
    std::string p_Linetype;
    std::int16_t p_LineWidth = 0;
    double s_X = 0, s_Y = 0, s_Z = 0;  // start of an arc
    double p_X1 = 0, p_Y1 = 0, p_Z1 = 0;  // centre, position or insertion point
    double e_X = 0, e_Y = 0, e_Z = 0;  // end of an arc
    double p_arcLength = 0;
    bool p_ClockWise = false;        // drawn mirrored: an arc whose normal points down, an insert at (0, 0, -1)
    double p_Radius = 0;             // arc or circle radius; an ellipse's ratio
    double p_startAngle = 0, p_endAngle = 0;
    double pX_Major = 0, pY_Major = 0;  // ellipse axis vectors
    double pX_Minor = 0, pY_Minor = 0;
    double pX_MajorRadius = 0, pX_MinorRadius = 0;
    double p_Ratio = 0;
    std::string p_Block;             // inserted block's name
    double p_Scale_X = 0, p_Scale_Y = 0, p_Scale_Z = 0;
    double p_Rotation = 0;
    double p_Unit = 1.0;
    std::int32_t p_NoTotalSplinePts = 0;
    double p_Size = 0;               // text height
    std::string p_Font2Use;
    double p_Min_X = 0, p_Max_X = 0, p_Min_Y = 0, p_Max_Y = 0;
    std::string p_AttribType;        // prompt of an attribute definition
    Dictionary<DWG_Attributes> attributes;  // attributes of an insert, keyed by tag
    bool Import_levels_as_Minus_Nine_Nine_Nine = false;

    // ---- lists ------------------------------------------------------------
    std::vector<double> All_X_Data() const { return x_; }
    std::vector<double> All_Y_Data() const { return y_; }
    std::vector<double> All_Z_Data() const { return z_; }
    void All_X_Data(std::vector<double> list) { x_ = std::move(list); }
    void All_Y_Data(std::vector<double> list) { y_ = std::move(list); }
    void All_Z_Data(std::vector<double> list) { z_ = std::move(list); }
    void All_Text(std::vector<std::string> list) { text_ = std::move(list); }
    // One entry; an index outside the list raises error 9.
    double X_Data(std::int32_t i) const;
    double Y_Data(std::int32_t i) const;
    double Z_Data(std::int32_t i) const;  // with the -999 rule
    const std::string& Text(std::int32_t i) const;
    // Upper index of the X list (0 for a new record).
    std::int32_t XUpper() const { return static_cast<std::int32_t>(x_.size()) - 1; }
    std::int32_t TextUpper() const { return static_cast<std::int32_t>(text_.size()) - 1; }

    // Levels with the -999 rule: of the own point, the start and the end.
    double r_Z1() const { return level(p_Z1); }
    double r_Z0() const { return level(s_Z); }
    double r_Z2() const { return level(e_Z); }

    const std::string& Handle() const { return handle_; }
    void Handle(std::string handle) { handle_ = std::move(handle); }

    // ---- queries (CadEntityQueries.cpp) -------------------------------------

    // The record's vertex nearest to (X, Y) within NearestDist (a search
    // radius on entry, the best distance on return; it never grows).
    // POINT, CIRCLE (when p_Show_Points) and INSERT (when p_Show_Blocks) are
    // tried at their own point; POLYLINE, ARC, ELLIPSE, SPLINE, LINE (when
    // p_Show_Lines) and TEXT (when p_Show_Text) vertex by vertex, stopping
    // once the best distance is 0.0005 or less; a tie takes the later vertex.
    // With IgnoreNulls a vertex at exactly -999 is never taken. PointNum is
    // the vertex found (1 for the own point), 0 when none.
    bool findNearestDXFPoint(double X, double Y, bool p_Show_Points, bool p_Show_Lines,
                             bool p_Show_Text, bool p_Show_Blocks, bool IgnoreNulls,
                             double& NearestDist, std::int32_t& PointNum) const;

    // Text line Index as a spot height: TEXT and MTEXT take the leading number
    // of the line (0 when none); an ATTDEF whose prompt is not "Elevation"
    // takes the line when it is a number as a whole and is otherwise left
    // alone; other kinds leave retVal alone. True without CheckLimits, else
    // exactly when MinVal <= retVal <= MaxVal. An index outside the text list
    // raises error 9.
    bool IsText_SportHight(std::int32_t Index, double& retVal, bool CheckLimits, double MinVal,
                           double MaxVal) const;

    // The line type: a BYLAYER or BYBLOCK one (any case) is the line type of
    // layer record p_LayerNo; any other is p_Linetype. A layer number outside
    // the records raises error 9.
    std::string Return_EntityLinetype(const std::vector<CadLayerRecord>& layerRecords) const;

    // ---- arcs to survey points (CadArcPoints.cpp) ---------------------------

    // Appends the arc's survey points after No_Pnts to the four lists (which
    // share their index and grow, keeping their contents, only when too
    // short) and raises No_Pnts by their number. Each point is labelled
    // "CAD_" + KeyType + "_" + Handle. ArcOption 1: start (label + "\ST"),
    // centre and end. Otherwise points walked along the arc in |sweep| / 2pi x
    // Resolution steps (halves to even, at least 3; sweep = end angle - start
    // angle), each at the centre's level, the first labelled + "/ST", then
    // the end point at the end's level (a quarter arc at 36 gives 9 points
    // and the end). Every coordinate and level is multiplied by Block_Unit.
    void ExplodeARC(std::int16_t ArcOption, double Resolution, std::int32_t& No_Pnts,
                    std::vector<std::string>& Label, std::vector<double>& X, std::vector<double>& Y,
                    std::vector<double>& z, double Block_Unit);

    // ---- fillers from an open drawing (CadEntityFillers.cpp) -----------------
    // Each reads one entity and fills this fresh record; see the .cpp files
    // for the rules. Points in the entity's object coordinate system go
    // through Fix_OCS (CadOcs.h). The counter is the block's counter of the
    // kind; ImportHandle is put in front of the entity's handle.

    // Polylines of every kind and faces. A bulge between two vertices gives
    // points along its arc (arcResolution points per full turn), not a chord.
    bool Add_PolyLine(const cad::Drawing& oDoc, const cad::Entity& ENT, const std::string& LayerName,
                      std::int32_t LayerNo, std::int32_t QBCol, const std::string& LineType,
                      double Block_Unit, std::int32_t& Count_PolyLine, const std::string& ImportHandle,
                      double arcResolution = 36.0);
    void Add_Line(const cad::Drawing& oDoc, const cad::Entity& acad_Line, const std::string& LayerName,
                  std::int32_t LayerNo, std::int32_t QBCol, const std::string& LineType,
                  std::int32_t& Count_line, const std::string& ImportHandle, double Block_Unit);
    bool Add_Arc(const cad::Drawing& oDoc, const cad::Entity& arc, const std::string& LayerName,
                 std::int32_t LayerNo, std::int32_t QBCol, const std::string& LineType,
                 std::int32_t& Count_Arc, const std::string& ImportHandle, std::int16_t arcOption,
                 double arcResolution, double Block_Unit);
    void Add_Circle(const cad::Drawing& oDoc, const cad::Entity& circle, const std::string& LayerName,
                    std::int32_t LayerNo, std::int32_t QBCol, const std::string& LineType,
                    std::int32_t& Count_Circle, const std::string& ImportHandle, double Block_Unit);
    void Add_Ellipse(const cad::Drawing& oDoc, const cad::Entity& ellipse, const std::string& LayerName,
                     std::int32_t LayerNo, std::int32_t QBCol, const std::string& LineType,
                     std::int32_t& Count_Ellipse, const std::string& ImportHandle,
                     std::int16_t ellipseOption, double ellipseResolution, double Block_Unit);
    void Add_Point(const cad::Drawing& oDoc, const cad::Entity& point, const std::string& LayerName,
                   std::int32_t LayerNo, std::int32_t QBCol, std::int32_t& Count_Point,
                   const std::string& ImportHandle);
    void Add_Spline(const cad::Drawing& oDoc, const cad::Entity& spline, const std::string& LayerName,
                    std::int32_t LayerNo, std::int32_t QBCol, const std::string& LineType,
                    std::int32_t& Count_Spline, const std::string& ImportHandle, double Block_Unit);
    void Add_Insert(const cad::Drawing& oDoc, const cad::Entity& blockRef, const std::string& LayerName,
                    std::int32_t LayerNo, std::int32_t QBCol, std::int32_t& Count_Insertions,
                    const std::string& ImportHandle, const std::vector<cad::Entity>& attributeList,
                    CadImportLayerTable& layers);
    bool Add_Viewport(const cad::Drawing& oDoc, const cad::Entity& viewport, const std::string& LayerName,
                      std::int32_t LayerNo, std::int32_t& Count_VP, const std::string& ImportHandle);

    // ---- text fillers (CadTextFillers.cpp) ----------------------------------
    void Add_Text(const cad::Drawing& oDoc, const cad::Entity& text, const std::string& LayerName,
                  std::int32_t LayerNo, std::int32_t QBCol, std::int32_t& Count_Text,
                  const std::string& ImportHandle);
    bool Add_AttDef(const cad::Drawing& oDoc, const cad::Entity& attdef, const std::string& LayerName,
                    std::int32_t LayerNo, std::int32_t QBCol, std::int32_t& Count_Text,
                    const std::string& ImportHandle);

private:
    double level(double z) const {
        return (Import_levels_as_Minus_Nine_Nine_Nine && z == 0.0) ? kCadMissingLevel : z;
    }
    void appendTextLine(const std::string& t, double x, double y, double z);
    void setHandle(const std::string& importHandle, const std::string& entityHandle);
    void setLayer(const std::string& layerName, std::int32_t layerNo);
    void setExtents(const cad::Drawing& oDoc, const cad::Entity& e);

    std::vector<double> x_;
    std::vector<double> y_;
    std::vector<double> z_;
    std::vector<std::string> text_;
    std::string handle_;
    double sweep_ = 0;  // angular sweep of an arc or ellipse
};

// The points walked along an arc from its start, every `step` along it, while
// the distance walked is within both totalLength and the arc's own length
// (the first point is the start itself; a step that lands on the end gives a
// point there, and the caller appends the end after it). The radius is positive for a
// clockwise arc, made negative for an anticlockwise one. xs and ys are
// filled from index 1 (grown by 100 as needed) and count is their number.
// An arc of no length with a totalLength of 0 gives no point; a step that is
// not positive gives the start point alone (the walk could not advance).
void Calc_Arc(double startX, double startY, double endX, double endY, double centreX, double centreY, double step,
              double radius, bool clockwise, double totalLength, std::vector<double>& xs, std::vector<double>& ys,
              std::int32_t& count);

}  // namespace fluvanta
