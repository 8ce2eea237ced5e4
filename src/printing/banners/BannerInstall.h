#pragma once
// Plugs the banners into the rest of the program: the plan page's custom
// banner reader and drawing and its simple banner strip
// (printing/plan/PlanPage.h), the plot dialog's list of banner files and
// its "Plot Titles" step (printing/plot_dialog/PlotDialog.h) and the
// start-up's banner check (common/commands/CommandRegistry.h).
#include <string>
#include <vector>

#include "printing/plan/PlanPageLayout.h"
#include "common/commands/Module.h"

namespace fluvanta {

class Canvas;
struct CustomBannerLayout;
struct BannerDefinition;

// What the plan page needs of a banner as read.
CustomBannerLayout BannerLayoutOf(const BannerDefinition& definition);

// The ".ban" files of `folder`, names only, sorted without regard to case
// (the plot dialog keeps those that suit the paper).
std::vector<std::string> ListBannerFiles(const std::string& folder);

// The strip of a simple banner (positions 0 to 3): a frame with the title
// lines, project, client, drawing number, scale of plot window 0 and date.
void PrintSimpleBanner(Canvas& page, const PlanPageSetting& setting);

void InstallBanners();
void RemoveBanners();
// Loads them for its lifetime.
using BannersModule = Module<InstallBanners, RemoveBanners>;

}  // namespace fluvanta
