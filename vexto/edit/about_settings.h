// Deployment settings of the About box: the website filing number it shows
// and the public filing lookup page a click on either line opens. Change
// them here for a release; nothing else refers to the values.
#pragma once

#define VEXTO_ICP_NUMBER "京ICP备00000000号-1"
#define VEXTO_ICP_URL "https://beian.miit.gov.cn/"
