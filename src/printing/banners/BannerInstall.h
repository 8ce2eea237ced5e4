#pragma once
// Plugs the banners into the rest of the program: the plan page's custom
// banner reader and drawing and its simple banner strip
// (printing/plan/PlanPage.h), the plot dialog's list of banner files that
// suit the paper (printing/plot_dialog/PlotDialog.h) and the start-up's
// banner check (app/NeighbourHooks.h).
#include <string>
#include <vector>

#include "printing/plan/PlanPageLayout.h"

namespace fluvanta {

class Canvas;
struct CustomBannerLayout;
struct BannerDefinition;

// What the plan page needs of a banner as read.
CustomBannerLayout BannerLayoutOf(const BannerDefinition& definition);

// The ".ban" files of `folder` whose paper (turned when the banner is
// rotated) is the current paper within 40 mm and that define plot space 0,
// names only, in the folder's order. Files that cannot be read are left
// out without a message.
std::vector<std::string> ListBannerFiles(const std::string& folder);

// The strip of a simple banner (positions 0 to 3): a frame with the title
// lines, project, client, drawing number, scale of plot window 0 and date.
void PrintSimpleBanner(Canvas& page, const PlanPageSetting& setting);

void InstallBanners();
void RemoveBanners();

}  // namespace fluvanta
