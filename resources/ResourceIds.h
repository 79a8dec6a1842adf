// Identifiers of the menu commands, dialogs and their controls. An option code's value is the
// identifier of the menu command that selects it, so these numbers are also stored option values.
#pragma once

enum : int {
    IDM_ABOUT = 100,
    IDM_EDIT = 200,
    IDM_COPY_META = 201,
    IDM_COPY_BITMAP = 202,
    IDM_ANNOTATE = 203,
    IDM_LABEL_AUTO = 210,
    IDM_LABEL_SCI = 211,
    IDM_LABEL_FIXED = 212,
    IDM_LABEL_NONE = 213,
    IDM_INTERP = 300,
    IDM_INTERP_LINE = 301,
    IDM_INTERP_SMOOTH = 302,
    IDM_INTERP_SPLINE = 303,
    IDM_MARKERS_ON = 304,
    IDM_MARKERS_OFF = 305,
    IDM_FILE = 400,
    IDM_FILE_ANOTHER = 401,
    IDM_EXIT = 402,
    IDM_SAVE_DATA = 403,
    IDM_SAVE_META = 404,
    IDM_SAVE_BITMAP = 405,
    IDM_SAVE_TRANSPOSED = 406,
    IDM_LINE = 500,
    IDM_LINE_SOLID = 501,
    IDM_LINE_AUTO = 502,
    IDM_COLOR_AUTO = 601,
    IDM_COLOR_BLACK = 603,
    IDM_LINE_NONE = 604,
    IDM_LINE_RESTORE = 605,
    IDM_WIDTH_THICK = 701,
    IDM_WIDTH_THIN = 702,
    IDM_X_LINEAR = 801,
    IDM_X_LOG = 802,
    IDM_Y_LINEAR = 803,
    IDM_Y_LOG = 804,
    IDM_X_DB = 805,
    IDM_Y_DB = 806,
    IDM_POLAR_CCW = 810,
    IDM_POLAR_CW = 811,
    IDM_MODIFY = 950,
    IDM_HELP = 990,
};

// Commands added to the original menu, numbered apart from its ids.
enum : int {
    IDM_VIEW = 1000,
    IDM_RELOAD = 1001,
    IDM_RELOAD_ON_CHANGE = 1002,
    IDM_ZOOM_IN = 1010,
    IDM_ZOOM_OUT = 1011,
    IDM_VIEW_BACK = 1012,
    IDM_VIEW_FORWARD = 1013,
    IDM_VIEW_HOME = 1014,
    IDM_FIT_Y = 1015,
    IDM_TIME_AXIS = 1020, // X values shown as date-times; also the X kind "time" of the command line
    IDM_CLEAR_STYLE = 1021,
};

// The legend, and the sets a click on it hid.
enum : int {
    IDM_LEGEND = 1030,
    IDM_SHOW_ALL_SETS = 1031,
};

enum : int {
    IDD_ABOUT = 10000,
    IDD_ANNOTATE = 11000,
    IDD_MODIFY = 12000,
    IDC_ABOUT_TITLE = 10001,
    IDC_ABOUT_UPPER_GROUP = 10002,
    IDC_ABOUT_LOWER_GROUP = 10003,
    IDC_CLEAR_ALL = 205,
    IDC_FIRST_ENTRY = 101, // annotation fields 101..110, modify fields 101..114
    DID_OK = 1,
    DID_CANCEL = 2,
};
