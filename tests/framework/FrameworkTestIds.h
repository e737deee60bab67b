#pragma once
// Ids of the framework tests' dialog template.
#define IDD_FRAMEWORK_TEST 200
#define IDC_BOUND_STATIC 1000
#define IDC_PLAIN_STATIC 1001
#define IDC_OWNER_DRAWN 1002
#define IDC_TEST_EDIT 1003
