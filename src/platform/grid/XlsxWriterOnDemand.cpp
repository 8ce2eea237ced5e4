// libxlsxwriter on demand: workbooks (.xlsx) are written with it, never to
// show the first window (platform/runtime/OnDemandLibrary.h). Without the
// library no workbook is started (workbook_new_opt gives none), and its
// error text says that the library is missing.
#include <xlsxwriter.h>

#include "platform/runtime/OnDemandLibrary.h"

namespace {

void* LibXlsxWriter() {
    static void* const library = fluvanta::ondemand::Load({"libxlsxwriter.so.4", "libxlsxwriter.so"});
    return library;
}

char kMissing[] = "the workbook library (libxlsxwriter) cannot be loaded";

}  // namespace

#define FLUVANTA_XLSX(name, fallback, ...) FLUVANTA_ON_DEMAND(LibXlsxWriter, name, fallback, __VA_ARGS__)
#define FLUVANTA_XLSX_VOID(name, ...) FLUVANTA_ON_DEMAND_VOID(LibXlsxWriter, name, __VA_ARGS__)

extern "C" {

lxw_workbook* workbook_new_opt(const char* filename, lxw_workbook_options* options) {
    FLUVANTA_XLSX(workbook_new_opt, nullptr, filename, options);
}
lxw_worksheet* workbook_add_worksheet(lxw_workbook* workbook, const char* sheetname) {
    FLUVANTA_XLSX(workbook_add_worksheet, nullptr, workbook, sheetname);
}
lxw_format* workbook_add_format(lxw_workbook* workbook) { FLUVANTA_XLSX(workbook_add_format, nullptr, workbook); }
lxw_error workbook_close(lxw_workbook* workbook) {
    FLUVANTA_XLSX(workbook_close, LXW_ERROR_CREATING_XLSX_FILE, workbook);
}
char* lxw_strerror(lxw_error error_num) { FLUVANTA_XLSX(lxw_strerror, kMissing, error_num); }

void format_set_align(lxw_format* format, uint8_t alignment) { FLUVANTA_XLSX_VOID(format_set_align, format, alignment); }
void format_set_bg_color(lxw_format* format, lxw_color_t color) {
    FLUVANTA_XLSX_VOID(format_set_bg_color, format, color);
}
void format_set_font_color(lxw_format* format, lxw_color_t color) {
    FLUVANTA_XLSX_VOID(format_set_font_color, format, color);
}
void format_set_bold(lxw_format* format) { FLUVANTA_XLSX_VOID(format_set_bold, format); }
void format_set_italic(lxw_format* format) { FLUVANTA_XLSX_VOID(format_set_italic, format); }
void format_set_text_wrap(lxw_format* format) { FLUVANTA_XLSX_VOID(format_set_text_wrap, format); }
void format_set_top(lxw_format* format, uint8_t style) { FLUVANTA_XLSX_VOID(format_set_top, format, style); }
void format_set_bottom(lxw_format* format, uint8_t style) { FLUVANTA_XLSX_VOID(format_set_bottom, format, style); }
void format_set_left(lxw_format* format, uint8_t style) { FLUVANTA_XLSX_VOID(format_set_left, format, style); }
void format_set_right(lxw_format* format, uint8_t style) { FLUVANTA_XLSX_VOID(format_set_right, format, style); }
void format_set_pattern(lxw_format* format, uint8_t index) { FLUVANTA_XLSX_VOID(format_set_pattern, format, index); }
void format_set_num_format(lxw_format* format, const char* num_format) {
    FLUVANTA_XLSX_VOID(format_set_num_format, format, num_format);
}

void worksheet_activate(lxw_worksheet* worksheet) { FLUVANTA_XLSX_VOID(worksheet_activate, worksheet); }
void worksheet_hide(lxw_worksheet* worksheet) { FLUVANTA_XLSX_VOID(worksheet_hide, worksheet); }
void worksheet_gridlines(lxw_worksheet* worksheet, uint8_t option) {
    FLUVANTA_XLSX_VOID(worksheet_gridlines, worksheet, option);
}
void worksheet_freeze_panes(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col) {
    FLUVANTA_XLSX_VOID(worksheet_freeze_panes, worksheet, row, col);
}
lxw_error worksheet_set_column_opt(lxw_worksheet* worksheet, lxw_col_t first_col, lxw_col_t last_col, double width,
                                   lxw_format* format, lxw_row_col_options* options) {
    FLUVANTA_XLSX(worksheet_set_column_opt, LXW_ERROR_NULL_PARAMETER_IGNORED, worksheet, first_col, last_col, width,
                  format, options);
}
lxw_error worksheet_set_row_opt(lxw_worksheet* worksheet, lxw_row_t row, double height, lxw_format* format,
                                lxw_row_col_options* options) {
    FLUVANTA_XLSX(worksheet_set_row_opt, LXW_ERROR_NULL_PARAMETER_IGNORED, worksheet, row, height, format, options);
}
lxw_error worksheet_write_blank(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, lxw_format* format) {
    FLUVANTA_XLSX(worksheet_write_blank, LXW_ERROR_NULL_PARAMETER_IGNORED, worksheet, row, col, format);
}
lxw_error worksheet_write_number(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, double number,
                                 lxw_format* format) {
    FLUVANTA_XLSX(worksheet_write_number, LXW_ERROR_NULL_PARAMETER_IGNORED, worksheet, row, col, number, format);
}
lxw_error worksheet_write_string(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, const char* string,
                                 lxw_format* format) {
    FLUVANTA_XLSX(worksheet_write_string, LXW_ERROR_NULL_PARAMETER_IGNORED, worksheet, row, col, string, format);
}
lxw_error worksheet_merge_range(lxw_worksheet* worksheet, lxw_row_t first_row, lxw_col_t first_col,
                                lxw_row_t last_row, lxw_col_t last_col, const char* string, lxw_format* format) {
    FLUVANTA_XLSX(worksheet_merge_range, LXW_ERROR_NULL_PARAMETER_IGNORED, worksheet, first_row, first_col, last_row,
                  last_col, string, format);
}
lxw_error worksheet_insert_image_buffer(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col,
                                        const unsigned char* image_buffer, size_t image_size) {
    FLUVANTA_XLSX(worksheet_insert_image_buffer, LXW_ERROR_NULL_PARAMETER_IGNORED, worksheet, row, col, image_buffer,
                  image_size);
}

}  // extern "C"
